#!/usr/bin/env python3
"""Takes the Windows program's screenshots under Wine on a private Xvfb with openbox: the main
window after L = 1, p = 8 and Disegna, with its results, and the graph window with the plot, each
with the frame openbox draws around it.

Usage: PYTHONPATH=tests screenshots.py risonanza.exe winread.exe WINE-PREFIX-FOLDER OUTPUT-FOLDER"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)  # wine, wine_session
from harness.layout import BLUE, DISEGNA, EDIT1, EDIT2, GRAPH_TITLE, RITORNA  # noqa: E402
from harness.xsession import Image, XSession, _parse_xwd, wait_for, wait_steady  # noqa: E402
from wine import WinePrefix  # noqa: E402
from wine_session import EDIT3, EDIT4, WineProgram  # noqa: E402


def framed(x, window):
    """The screen's pixels under `window`'s frame, once they stop changing."""
    left, top, width, height = x.frame(window)
    shot = wait_steady("the window to be painted", lambda: subprocess.run(
        ["xwd", "-silent", "-root"], env=x.env, capture_output=True, check=True,
        timeout=30).stdout)
    image = _parse_xwd(shot)
    rows = [row[left:left + width] for row in image.rows[top:top + height]]
    return Image(width, height, rows)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    exe, winread, prefix_folder, output = (os.path.abspath(a) for a in sys.argv[1:])
    os.makedirs(output, exist_ok=True)
    with XSession() as x:
        x.start_window_manager("openbox")
        prefix = WinePrefix(prefix_folder, x.env)
        prefix.ensure()
        program = WineProgram(x, prefix, exe, winread)
        try:
            program.type_into(EDIT1, "1")
            program.type_into(EDIT2, "8")
            program.click_control(program.main(), DISEGNA)
            program.wait_main("the results", lambda s: s.shown(EDIT3) and s.shown(EDIT4))
            graph = program.wait_graph("the graph window in front",
                                       lambda s: s.visible and s.active == s.handle)
            graph_x = program.x_window(GRAPH_TITLE)
            wait_for("the plot", lambda: x.capture(graph_x)[98, 38] == BLUE)
            framed(x, graph_x).write_png(os.path.join(output, "windows-graph.png"))

            # Ritorna uncovers the main window with its results.
            program.click_control(graph, RITORNA)
            program.wait_main("the main window in front", lambda s: s.active == s.handle)
            framed(x, program.main_x).write_png(os.path.join(output, "windows-main.png"))
        finally:
            program.end()
            prefix.shut_down()
    print(os.path.join(output, "windows-main.png"))
    print(os.path.join(output, "windows-graph.png"))


if __name__ == "__main__":
    main()
