#!/usr/bin/env bash
# Builds Risonanza with every test and benchmark, and runs every test through CTest.
# On Debian 12 it first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" libbenchmark-dev

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
