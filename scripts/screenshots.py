#!/usr/bin/env python3
"""Takes the README's screenshots from the real program on a private X server: types L = 1 and
p = 8, presses Disegna, and writes graph.png and main.png; then the graph window again at the scale
factors 125 % and 175 % (QT_SCALE_FACTOR), as graph-125.png and graph-175.png.

Usage: PYTHONPATH=tests screenshots.py PATH-TO-risonanza FOLDER"""

import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from harness.layout import EDIT1, EDIT2, painted_plot  # noqa: E402
from harness.main_window import MainWindow  # noqa: E402
from harness.xsession import XSession, require_tools, wait_steady  # noqa: E402


def start(x, program, extra_env=None):
    """The program started, with its main window shown and holding the keyboard."""
    window = MainWindow(x, program, extra_env)
    try:
        window.wait_focused()
    except BaseException:
        window.close()
        raise
    return window


def at_design_scale(program, folder):
    with XSession() as x:
        window = start(x, program)
        try:
            window.type_into(EDIT1, "1")
            window.type_into(EDIT2, "8")
            window.disegna_by_mouse()
            graph = window.graph_window()
            painted_plot(x, graph).write_png(os.path.join(folder, "graph.png"))
            window.ritorna(graph)
            # Away from the buttons, so that none is drawn as hovered.
            x.xdotool("mousemove", "5", "5")
            # Uncovered by the graph window, the main window repaints: take it once it is still.
            shot = wait_steady("the main window to repaint", lambda: x.capture(window.window),
                               pause=0)
            shot.write_png(os.path.join(folder, "main.png"))
            code = window.esci()
            if code != 0:
                sys.exit(f"risonanza ended with code {code}")
        finally:
            window.close()
    print("wrote", os.path.join(folder, "graph.png"), "and", os.path.join(folder, "main.png"))


def at_scale(program, folder, percent):
    # Typed only: the windows' places on the screen scale with the factor.
    with XSession(2600, 2400) as x:
        factor = f"{percent // 100}.{percent % 100:02d}"
        window = start(x, program, {"QT_SCALE_FACTOR": factor})
        try:
            x.type("1")
            x.key("Tab")
            x.type("8")
            x.key("Tab", "space")
            graph = window.graph_window()
            path = os.path.join(folder, f"graph-{percent}.png")
            painted_plot(x, graph, percent).write_png(path)
            print("wrote", path)
        finally:
            window.close()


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
