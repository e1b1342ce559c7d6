#!/usr/bin/env bash
# Takes the README's screenshots into docs/screenshots/ from the real program on a private X server
# (Xvfb): main.png and graph.png for L = 1 and p = 8, and the graph window at 125 % and 175 %.
# Usage: scripts/screenshots.sh [path to a built risonanza]   (default: builds build/app/risonanza)
# On Debian 12 or 13 it first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" xvfb xdotool x11-apps x11-utils python3

program=${1:-}
if [[ -z "$program" ]]; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build --target risonanza -j"$(nproc)"
    program=build/app/risonanza
fi
PYTHONPATH=tests python3 -B -m harness scripts/screenshots.py "$program" docs/screenshots
