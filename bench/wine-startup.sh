#!/usr/bin/env bash
# Start-up benchmark of the Windows program under Wine beside a bare Win32 window (see
# bench/wine_startup.py): builds risonanza.exe (scripts/windows.sh), the bare window and the probe,
# then times them on a private Xvfb.
#
#   bash bench/wine-startup.sh [RUNS]      (RUNS defaults to 30)
#
# Exits 1 when risonanza misses its target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" xvfb libxcb1-dev python3 wine wine64

bash scripts/windows.sh >/dev/null
cmake -S . -B build-startup -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-startup -j"$(nproc)" --target startup_probe >/dev/null
cmake -S bench/windows -B build-wine-startup -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build-wine-startup -j"$(nproc)" >/dev/null

PYTHONPATH=tests python3 -B bench/wine_startup.py build-startup/bench/startup/startup_probe \
    build-windows/win/risonanza.exe build-wine-startup/bare_window.exe build-wine-startup/wine-prefix \
    "${1:-30}"
