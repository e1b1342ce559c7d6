#!/usr/bin/env bash
# Builds the core as WebAssembly with Debian's emscripten, its real computed in software, and
# checks it under Node against the native builds of the same driver (tests/wasm/wasm_core_test.py):
# the x87 build's number texts and what Disegna shows, and the software build's bits everywhere.
# On Debian 12 it first installs whatever is missing.
# Usage: scripts/wasm-test.sh [number-cases [shown-pairs]]   (default 20000 and 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages g++ make cmake python3 emscripten nodejs

jobs=$(nproc)
# The core libraries and the driver as WebAssembly (the software real is forced on there).
emcmake cmake -S . -B build-wasm -DRISONANZA_WITH_QT=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-wasm -j"$jobs"

# The driver natively, from the Windows tests' project: with the x87 unit, as the program
# ships, and with the software real.
(cd tests/windows && cmake --preset core-x87 && cmake --preset core-soft)
cmake --build build-wasm-native/x87 --target core_driver -j"$jobs"
cmake --build build-wasm-native/soft --target core_driver -j"$jobs"

python3 -B tests/wasm/wasm_core_test.py build-wasm-native/x87/core_driver \
    build-wasm-native/soft/core_driver build-wasm/tests/wasm/core_driver.js "$@"
