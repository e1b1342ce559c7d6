#!/usr/bin/env bash
# Builds the Windows program (scripts/windows.sh) and tests it: the core cross-built with
# MinGW-w64 gives the Linux build's bits; the program works under Wine on a private Xvfb with
# openbox; and the MSI installs, upgrades, refuses a downgrade and uninstalls under Wine's msiexec,
# and the program it installed works too. It first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# Wine runs the Windows builds (wine64 alone: no 32-bit part); xdotool types and clicks, xclip
# holds the clipboard, xwd (x11-apps) takes the pixels, xwininfo and xprop (x11-utils) look at the
# windows, localedef (locales) builds the Italian locale, msiinfo (msitools) reads the MSI's tables.
ensure_packages g++ make cmake python3 g++-mingw-w64-x86-64 wine wine64 xvfb openbox xdotool xclip \
    x11-apps x11-utils locales msitools

bash scripts/windows.sh

jobs=$(nproc)
# The test tools, once for Windows and once for Linux, from one source tree (its presets in
# tests/windows/CMakePresets.json); the Linux build holds the tests, which CTest runs. A failing
# one leaves its record in build-windows-tests/native/e2e-failures/.
cmake -S tests/windows --preset windows
cmake --build build-windows-tests/windows -j"$jobs"
cmake -S tests/windows --preset native
cmake --build build-windows-tests/native -j"$jobs"
ctest --test-dir build-windows-tests/native -L windows --no-tests=error --output-on-failure
