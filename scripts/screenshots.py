#!/usr/bin/env python3
"""Takes the README's screenshots from the real program on a private X server: types L = 1 and
p = 8, presses Disegna, and writes graph.png and main.png; then the graph window again at the scale
factors 125 % and 175 % (QT_SCALE_FACTOR), as graph-125.png and graph-175.png.

Usage: screenshots.py PATH-TO-risonanza FOLDER"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from layout import (DISEGNA, EDIT1, EDIT2, ESCI, GRAPH_FRAME, GRAPH_TITLE, MAIN_FRAME,  # noqa: E402
                    MAIN_TITLE, RITORNA, centre, painted_plot)
from xsession import XSession, require_tools, wait_for, wait_steady  # noqa: E402


def start(x, program, extra_env=None):
    """The program started, with its main window shown and holding the keyboard."""
    process = x.start(program, extra_env)
    main = x.window_named(process.pid, MAIN_TITLE)
    wait_for("the main window to take the focus", lambda: x.focus() == main)
    return process, main


def at_design_scale(program, folder):
    with XSession() as x:
        process, main = start(x, program)
        try:
            x.click(*centre(MAIN_FRAME, EDIT1))
            x.type("1")
            x.click(*centre(MAIN_FRAME, EDIT2))
            x.type("8")
            x.click(*centre(MAIN_FRAME, DISEGNA))
            graph = x.window_named(process.pid, GRAPH_TITLE)
            painted_plot(x, graph).write_png(os.path.join(folder, "graph.png"))
            x.click(*centre(GRAPH_FRAME, RITORNA))
            wait_for("the main window to come back", lambda: x.focus() == main)
            # Away from the buttons, so that none is drawn as hovered.
            x.xdotool("mousemove", "5", "5")
            # Uncovered by the graph window, the main window repaints: take it once it is still.
            shot = wait_steady("the main window to repaint", lambda: x.capture(main), pause=0)
            shot.write_png(os.path.join(folder, "main.png"))
            x.click(*centre(MAIN_FRAME, ESCI))
            if process.wait(15) != 0:
                sys.exit(f"risonanza ended with code {process.returncode}")
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    print("wrote", os.path.join(folder, "graph.png"), "and", os.path.join(folder, "main.png"))


def at_scale(program, folder, percent):
    # Typed only: the windows' places on the screen scale with the factor.
    with XSession(2600, 2400) as x:
        factor = f"{percent // 100}.{percent % 100:02d}"
        process, _ = start(x, program, {"QT_SCALE_FACTOR": factor})
        try:
            x.type("1")
            x.key("Tab")
            x.type("8")
            x.key("Tab", "space")
            graph = x.window_named(process.pid, GRAPH_TITLE)
            path = os.path.join(folder, f"graph-{percent}.png")
            painted_plot(x, graph, percent).write_png(path)
            print("wrote", path)
        finally:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, folder = os.path.abspath(sys.argv[1]), sys.argv[2]
    require_tools("Xvfb", "xdotool", "xwd", "xwininfo")
    os.makedirs(folder, exist_ok=True)
    at_design_scale(program, folder)
    for percent in (125, 175):
        at_scale(program, folder, percent)


if __name__ == "__main__":
    main()
