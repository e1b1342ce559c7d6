#!/usr/bin/env bash
# Builds the Windows program (scripts/windows.sh) and tests it: the core cross-built with
# MinGW-w64 gives the Linux build's bits; the MSI installs, upgrades, refuses a downgrade and
# uninstalls under Wine's msiexec; and the program it installed works under Wine on a private Xvfb
# with openbox. It first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# Wine runs the Windows builds (wine64 alone: no 32-bit part); xdotool types and clicks, xclip
# holds the clipboard, xwd (x11-apps) takes the pixels, xwininfo and xprop (x11-utils) look at the
# windows, localedef (locales) builds the Italian locale, msiinfo (msitools) reads the MSI's tables.
ensure_packages g++ make cmake python3 g++-mingw-w64-x86-64 wine wine64 xvfb openbox xdotool xclip \
    x11-apps x11-utils locales msitools

bash scripts/windows.sh

# The test tools, once for Linux and once for Windows, from one source tree.
jobs=$(nproc)
cmake -S tests/windows -B build-windows-tests/native -DRISONANZA_WERROR=ON
cmake --build build-windows-tests/native -j"$jobs"
cmake -S tests/windows -B build-windows-tests/windows -DRISONANZA_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake"
cmake --build build-windows-tests/windows -j"$jobs"

# One Wine prefix for every run of the core's test, made on first use.
PYTHONPATH=tests python3 -B tests/windows/core_test.py build-windows-tests/native/core_driver \
    build-windows-tests/windows/core_driver.exe build-windows-tests/wine-prefix
# The MSI's test makes a fresh prefix, where it runs the end-to-end test on the program installed.
PYTHONPATH=tests python3 -B tests/windows/msi_test.py build-windows/risonanza-*-windows-x86_64.msi \
    build-windows/win/release/upgrade-test.msi build-windows/win/risonanza.exe \
    build-windows-tests/windows/winread.exe build-windows-tests/native/plot_render \
    build-windows-tests/msi-prefix
