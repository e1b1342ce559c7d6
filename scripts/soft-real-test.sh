#!/usr/bin/env bash
# The core built natively with the software real (RISONANZA_SOFT_REAL=ON), as WebAssembly builds
# it: the core's own tests, and the comparisons with the independent references (the diff fuzz
# targets, for the given seconds each, 30 by default). On Debian 12 it first installs whatever is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

seconds=${1:-30}
ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}"

# The tests of base, numtext, calc, plot and program, the software real's own against the unit,
# and the references' worked examples.
core_tests=(checked_math_test soft_real_test read_real_test write_real_test numtext_float_state_test
    decimal_mark_test numtext_exact_path_test circuit_test surface_test to_pixel_test
    plot_drawing_test plot_description_test result_texts_test disegna_test failure_text_test
    title_test reference_examples_test)
cmake --preset soft-real
cmake --build --preset soft-real --target "${core_tests[@]}" -j"$(nproc)"
ctest --test-dir build-soft --output-on-failure -j"$(nproc)" \
    -R "^($(IFS='|' && echo "${core_tests[*]}"))\$"

RISONANZA_FUZZ_SOFT_REAL=1 bash scripts/fuzz.sh "$seconds" read_real_diff_fuzz \
    write_general_diff_fuzz write_fixed_diff_fuzz circuit_diff_fuzz
