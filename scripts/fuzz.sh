#!/usr/bin/env bash
# Fuzzes ReadReal for a bounded time with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
# Any finding (a crash, a sanitizer report, a broken check) fails the run and leaves the input
# that caused it in build-fuzz/.
# Usage: scripts/fuzz.sh [seconds]   (default 30). On Debian 12 it first installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-30}
ensure_packages cmake make clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DRISONANZA_FUZZ=ON -DRISONANZA_WITH_QT=OFF -DRISONANZA_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build build-fuzz --target read_real_fuzz -j"$(nproc)"

# New inputs the fuzzer finds go to build-fuzz/corpus; tests/fuzz/seeds is only read.
mkdir -p build-fuzz/corpus
cd build-fuzz
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ./tests/fuzz/read_real_fuzz -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -print_final_stats=1 corpus ../tests/fuzz/seeds
