#!/usr/bin/env bash
# Builds the web page (scripts/web.sh) and tries it in Debian's Chromium and Firefox ESR, headless,
# driven through puppeteer-core (tests/web/): the single file from disk and the site from a local
# server, against the plot the Linux program's surface holds (plot_render, built natively). On
# Debian 12 it first installs whatever is missing; npm brings puppeteer-core as the lockfile
# pins it, and no browser of its own.
# Usage: scripts/web-test.sh   (RISONANZA_WEB_BROWSERS and RISONANZA_WEB_SCREENSHOTS: web_test.mjs)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

bash scripts/web.sh
ensure_packages g++ make cmake chromium firefox-esr fonts-liberation nodejs
# Debian's npm, unless the Node installed brings its own.
command -v npm >/dev/null || ensure_packages npm
web_environment

cmake -S tests/windows -B build-web-native -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-web-native --target plot_render -j"$(nproc)"

(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
node tests/web/web_test.mjs build-web build-web-native/plot_render
