"""Takes the README's screenshots from the real program on a private X server: types L = 1 and
p = 8, presses Disegna, and writes graph.png and main.png into FOLDER; then the graph window again
at the scale factors 125 % and 175 % (QT_SCALE_FACTOR), as graph-125.png and graph-175.png.

    PYTHONPATH=tests python3 -m harness scripts/screenshots.py PATH-TO-risonanza FOLDER

Run through the test harness, so that a picture that cannot be taken leaves the screen as it was,
as a failing test does."""

import os

from harness.case import EndToEndTest, path
from harness.layout import EDIT1, EDIT2, painted_plot
from harness.main_window import MainWindow
from harness.xsession import XSession, wait_steady

ARGUMENTS = {"program": path, "folder": path}
TOOLS = ("Xvfb", "xdotool", "xwd", "xwininfo")


class Screenshots(EndToEndTest):
    def start(self, width=1280, height=1200, extra_env=None):
        """The program started on a new X session, with its main window shown and holding the
        keyboard."""
        os.makedirs(self.arguments.folder, exist_ok=True)
        x = XSession(width, height)
        self.addCleanup(x.close)
        window = MainWindow(x, self.arguments.program, extra_env)
        self.addCleanup(window.close)
        window.wait_focused()
        return x, window

    def write(self, image, name):
        path = os.path.join(self.arguments.folder, name)
        image.write_png(path)
        print("wrote", path)

    def test_at_design_scale(self):
        x, window = self.start()
        window.type_into(EDIT1, "1")
        window.type_into(EDIT2, "8")
        window.disegna_by_mouse()
        graph = window.graph_window()
        self.write(painted_plot(x, graph), "graph.png")
        window.ritorna(graph)
        # Away from the buttons, so that none is drawn as hovered.
        x.xdotool("mousemove", "5", "5")
        # Uncovered by the graph window, the main window repaints: take it once it is still.
        self.write(wait_steady("the main window to repaint", lambda: x.capture(window.window),
                               pause=0), "main.png")
        self.assertEqual(window.esci(), 0)

    def test_at_125_percent(self):
        self.take_scaled(125)

    def test_at_175_percent(self):
        self.take_scaled(175)

    def take_scaled(self, percent):
        # Typed only: the windows' places on the screen scale with the factor.
        factor = f"{percent // 100}.{percent % 100:02d}"
        x, window = self.start(2600, 2400, {"QT_SCALE_FACTOR": factor})
        x.type("1")
        x.key("Tab")
        x.type("8")
        x.key("Tab", "space")
        self.write(painted_plot(x, window.graph_window(), percent), f"graph-{percent}.png")
