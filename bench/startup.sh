#!/usr/bin/env bash
# Start-up benchmark of risonanza beside a bare Qt program (see bench/startup.py): builds both and
# the probe, then times them on a private Xvfb.
#
#   bash bench/startup.sh [RUNS]      (RUNS defaults to 30)
#
# Exits 1 when risonanza misses a target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" xvfb libxcb1-dev python3

build=build-startup
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target risonanza bare_window startup_probe >/dev/null

PYTHONPATH=tests python3 -B bench/startup.py "$build/bench/startup/startup_probe" "$build/app/risonanza" \
    "$build/bench/startup/bare_window" "${1:-30}"
