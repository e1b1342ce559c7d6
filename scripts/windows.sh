#!/usr/bin/env bash
# Builds the Windows program: build-windows/win/risonanza.exe, one static executable (PE32+, GUI);
# build-windows/risonanza-<version>-windows-x86_64.zip with it, LEGGIMI.txt, which tells a
# teacher how to start it, and the licence; and build-windows/risonanza-<version>-windows-x86_64.msi,
# the Windows Installer package that installs it for every user of a PC. Cross-built with MinGW-w64
# on Debian; it first installs whatever is missing. Two runs on one commit give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# MinGW-w64 for C++, CMake, Python 3 for the layout, icon and cursor generators; msitools' wixl
# for the MSI, whose summary win/release/make_msi.py writes through msitools' GObject interface.
ensure_packages g++-mingw-w64-x86-64 make cmake python3 wixl python3-gi gir1.2-libmsi-1.0

# The zip's and the MSI's time stamps: the commit's time.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]] && git rev-parse --verify -q HEAD >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    export SOURCE_DATE_EPOCH
fi

cmake --preset windows
# Those of an earlier version go: the build leaves one zip and one MSI, of the version CMake knows.
rm -f build-windows/risonanza-*-windows-x86_64.zip build-windows/risonanza-*-windows-x86_64.msi
cmake --build --preset windows -j"$(nproc)"

cpack --config build-windows/CPackConfig.cmake
ls build-windows/win/risonanza.exe build-windows/risonanza-*-windows-x86_64.zip \
    build-windows/risonanza-*-windows-x86_64.msi
