#!/usr/bin/env bash
# Fuzzes the number text conversions and the circuit solution with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, each target for a bounded time, one after the other:
#   read_real_fuzz           ReadRealFuzz.cpp: any bytes; no crash, the caller's FP state kept
#   read_real_diff_fuzz      ReadReal against the exact reference (tests/reference)
#   write_general_diff_fuzz  WriteRealGeneral and its decimal form against the reference
#   write_fixed_diff_fuzz    WriteRealFixed and its decimal form against the reference
#   circuit_diff_fuzz        SolveAndSample and RoundPhaseDegrees against the step-by-step one
#   soft_real_diff_fuzz      the software real against the x87 unit, operation by operation
# Any finding (a disagreement, a crash, a sanitizer report) fails the run and leaves the input
# that caused it in build-fuzz/.
# Usage: scripts/fuzz.sh [seconds per target] [target...]   (default 30, every target).
# With RISONANZA_FUZZ_SOFT_REAL=1 the program computes with the software real (build-fuzz-soft/),
# so that the comparisons with the references judge that real too.
# On Debian 12 or 13 it first installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-30}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(read_real_fuzz read_real_diff_fuzz write_general_diff_fuzz write_fixed_diff_fuzz
        circuit_diff_fuzz soft_real_diff_fuzz)
fi
preset=fuzz
build=build-fuzz
if [[ ${RISONANZA_FUZZ_SOFT_REAL:-0} == 1 ]]; then
    preset=fuzz-soft
    build=build-fuzz-soft
fi
ensure_packages cmake make clang libgmp-dev
# libFuzzer comes with the runtime of Debian's default clang: 14 on Debian 12, 19 on Debian 13.
ensure_packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"

cmake --preset "$preset"
cmake --build --preset "$preset" --target "${targets[@]}" -j"$(nproc)"

# New inputs the fuzzer finds go to <build>/corpus/<target>; tests/fuzz/seeds is only read.
cd "$build"
for target in "${targets[@]}"; do
    mkdir -p "corpus/$target"
    seeds=("../tests/fuzz/seeds/$target")
    if [[ $target == read_real_* ]]; then
        seeds=(../tests/fuzz/seeds/read_real_fuzz ../tests/fuzz/seeds/read_real_diff_fuzz)
    fi
    echo "== $target for $seconds s"
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "./tests/fuzz/$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
        -print_final_stats=1 "corpus/$target" "${seeds[@]}"
done
