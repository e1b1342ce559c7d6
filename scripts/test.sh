#!/usr/bin/env bash
# Builds Risonanza with every test and benchmark, and runs every test through CTest.
# On Debian 12 it first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# The end-to-end test drives the real program on Xvfb: xdotool types and clicks, xclip reads the
# clipboard, xwd (x11-apps) and xwininfo (x11-utils) look at the windows, localedef (locales)
# builds the Italian numeric locale. The monkey test runs the program under openbox.
ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" libbenchmark-dev desktop-file-utils appstream \
    xvfb xdotool xclip x11-apps x11-utils python3 locales openbox

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer. Qt and the system libraries
# are not instrumented; tests/lsan.supp names the leaks that are theirs, never the program's.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRISONANZA_SANITIZE=ON -DRISONANZA_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp":print_suppressions=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs"

# The fuzz targets, 30 s each (about 2.5 minutes); a finding fails the run.
bash scripts/fuzz.sh 30
