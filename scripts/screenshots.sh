#!/usr/bin/env bash
# Takes the README's screenshots from the real program on a private X server (Xvfb): types L = 1
# and p = 8, presses Disegna, and writes docs/screenshots/graph.png and docs/screenshots/main.png;
# then the graph window again at the scale factors 125 % and 175 % (QT_SCALE_FACTOR), as
# docs/screenshots/graph-125.png and graph-175.png.
# Usage: scripts/screenshots.sh [path to a built risonanza]   (default: builds build/app/risonanza)
# On Debian 12 it first installs whatever is missing.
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
mkdir -p docs/screenshots

python3 -B - "$program" docs/screenshots <<'EOF'
import os
import sys

sys.path.insert(0, "tests/e2e")
from e2e_test import (DISEGNA, EDIT1, EDIT2, ESCI, GRAPH_GEOMETRY, GRAPH_TITLE, MAIN_GEOMETRY,
                      MAIN_TITLE, RITORNA, centre)
from xsession import XSession, wait_for

program, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
with XSession() as x:
    process = x.start(program)
    try:
        main = x.window_named(process.pid, MAIN_TITLE)
        wait_for("the main window to take the focus", lambda: x.focus() == main)
        x.click(*centre(MAIN_GEOMETRY, EDIT1))
        x.type("1")
        x.click(*centre(MAIN_GEOMETRY, EDIT2))
        x.type("8")
        x.click(*centre(MAIN_GEOMETRY, DISEGNA))
        graph = x.window_named(process.pid, GRAPH_TITLE)
        shot = wait_for("the plot", lambda: (lambda i: i if i[98, 38] == 0x0000FF else None)(
            x.capture(graph)))
        shot.write_png(os.path.join(folder, "graph.png"))
        x.click(*centre(GRAPH_GEOMETRY, RITORNA))
        wait_for("the main window to come back", lambda: x.focus() == main)
        # Away from the buttons, so that none is drawn as hovered.
        x.xdotool("mousemove", "5", "5")
        # Uncovered by the graph window, the main window repaints: wait until the picture settles.
        last = [None]

        def settled():
            shot = x.capture(main)
            same = last[0] is not None and shot.rows == last[0].rows
            last[0] = shot
            return shot if same else None

        wait_for("the main window to repaint", settled).write_png(os.path.join(folder, "main.png"))
        x.click(*centre(MAIN_GEOMETRY, ESCI))
        if process.wait(15) != 0:
            sys.exit("risonanza ended with code %d" % process.returncode)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
print("wrote", os.path.join(folder, "graph.png"), "and", os.path.join(folder, "main.png"))

# At a fractional scale, typed only: the windows' places on the screen scale with the factor.
for percent in (125, 175):
    with XSession(2600, 2400) as x:
        process = x.start(program, {"QT_SCALE_FACTOR": "%d.%02d" % (percent // 100, percent % 100)})
        try:
            main = x.window_named(process.pid, MAIN_TITLE)
            wait_for("the main window to take the focus", lambda: x.focus() == main)
            x.type("1")
            x.key("Tab")
            x.type("8")
            x.key("Tab", "space")
            graph = x.window_named(process.pid, GRAPH_TITLE)
            left, top = (98 * percent + 50) // 100, (38 * percent + 50) // 100
            shot = wait_for("the plot", lambda: (lambda i: i if i[left, top] == 0x0000FF else None)(
                x.capture(graph)))
            path = os.path.join(folder, "graph-%d.png" % percent)
            shot.write_png(path)
            print("wrote", path)
        finally:
            process.kill()
            process.wait()
EOF
