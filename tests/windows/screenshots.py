"""Takes the Windows program's screenshots under Wine on a private Xvfb with openbox: the main
window after L = 1, p = 8 and Disegna, with its results, and the graph window with the plot, each
with the frame openbox draws around it, as windows-main.png and windows-graph.png in FOLDER.

    PYTHONPATH=tests python3 -m harness tests/windows/screenshots.py risonanza.exe winread.exe \
        WINE-PREFIX-FOLDER FOLDER

Run through the test harness, so that a picture that cannot be taken leaves the screen as it was,
as a failing test does."""

import os
import subprocess

from harness.case import EndToEndTest, path
from harness.layout import BLUE
from harness.wine import WinePrefix
from harness.wine_program import WineProgram
from harness.xsession import Image, XSession, _parse_xwd, wait_for, wait_steady

ARGUMENTS = {"program": path, "winread": path, "wine_prefix": path, "folder": path}
TOOLS = ("Xvfb", "openbox", "xdotool", "xwd", "xwininfo", "xprop")


def framed(x, window):
    """The screen's pixels under `window`'s frame, once they stop changing."""
    left, top, width, height = x.frame(window)
    shot = wait_steady("the window to be painted", lambda: subprocess.run(
        ["xwd", "-silent", "-root"], env=x.env, capture_output=True, check=True,
        timeout=30).stdout)
    image = _parse_xwd(shot)
    rows = [row[left:left + width] for row in image.rows[top:top + height]]
    return Image(width, height, rows)


class WindowsScreenshots(EndToEndTest):
    def test_main_and_graph_windows(self):
        output = self.arguments.folder
        os.makedirs(output, exist_ok=True)
        x = XSession()
        self.addCleanup(x.close)
        x.start_window_manager("openbox")
        prefix = WinePrefix(self.arguments.wine_prefix, x.env)
        prefix.ensure()
        self.addCleanup(prefix.shut_down)
        program = WineProgram(x, prefix, self.arguments.program, self.arguments.winread)
        self.addCleanup(program.end)

        program.disegna("1", "8")
        program.results()
        _, graph_x = program.graph_in_front()
        wait_for("the plot", lambda: x.capture(graph_x)[98, 38] == BLUE)
        framed(x, graph_x).write_png(os.path.join(output, "windows-graph.png"))

        # Ritorna uncovers the main window with its results.
        program.ritorna()
        framed(x, program.main_x).write_png(os.path.join(output, "windows-main.png"))
        print(os.path.join(output, "windows-main.png"))
        print(os.path.join(output, "windows-graph.png"))
