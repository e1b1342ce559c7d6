#!/usr/bin/env bash
# Builds the Windows program: build-windows/win/risonanza.exe, one static executable (PE32+, GUI),
# and build-windows/risonanza-<version>-windows-x86_64.zip with it and LEGGIMI.txt, which tells a
# teacher how to start it. Cross-built with MinGW-w64 on Debian 12; it first installs whatever is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# MinGW-w64 for C++ (GCC 12), CMake, Python 3 for the layout, icon and cursor generators, zip.
ensure_packages g++-mingw-w64-x86-64 make cmake python3 zip

cmake --preset windows
cmake --build --preset windows -j"$(nproc)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
package=risonanza-${version}-windows-x86_64
rm -rf "build-windows/$package" "build-windows/$package.zip"
mkdir "build-windows/$package"
cp build-windows/win/risonanza.exe "build-windows/$package/"
# For Windows' own editor: CRLF line ends, and a byte-order mark that tells it the text is UTF-8.
{
    printf '\xEF\xBB\xBF'
    sed 's/$/\r/' win/LEGGIMI.txt
} >"build-windows/$package/LEGGIMI.txt"
(cd build-windows && zip -q -r -X "$package.zip" "$package")
echo "build-windows/win/risonanza.exe"
echo "build-windows/$package.zip"
