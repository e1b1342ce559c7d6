#!/usr/bin/env bash
# Builds Risonanza for the browser: build-web/risonanza.html (one self-contained file that runs
# from disk), build-web/site/ (the same for a web server, installable and offline) and
# build-web/risonanza-<version>-web.zip holding both. On Debian 12 it first installs whatever is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# emscripten (with Debian's node-acorn for its optimizer), CMake, Python with fontTools and brotli
# to cut the fonts to woff2, the Liberation fonts, and rsvg-convert for the site's icons.
ensure_packages make cmake emscripten node-acorn python3 python3-fonttools python3-brotli \
    fonts-liberation librsvg2-bin
web_environment

emcmake cmake -S . -B build-web -DRISONANZA_WITH_QT=OFF -DBUILD_TESTING=OFF \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DRISONANZA_WEB_PAGE=ON -DPython3_EXECUTABLE=/usr/bin/python3
cmake --build build-web -j"$(nproc)"
ls -l build-web/risonanza.html build-web/risonanza-*-web.zip
