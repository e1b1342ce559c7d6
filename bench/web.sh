#!/usr/bin/env bash
# The web page's speed and size against the native Qt program (see bench/web_speed.py): builds
# the page and the native programs, then measures both in one run.
#
#   bash bench/web.sh [RUNS]      (RUNS defaults to 20)
#
# Exits 1 when the page misses a target.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

bash scripts/web.sh >/dev/null
ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" libbenchmark-dev xvfb python3 chromium nodejs
command -v npm >/dev/null || ensure_packages npm
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)

build=build-startup
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target risonanza startup_probe disegna_bench >/dev/null

PYTHONPATH=tests python3 -B bench/web_speed.py "$build/bench/startup/startup_probe" \
    "$build/app/risonanza" "$build/bench/disegna_bench" build-web/risonanza.html "${1:-20}"
