#!/usr/bin/env python3
"""The real program on a real X server, used as a person uses it: typing into the boxes, pressing
the buttons with the mouse and the keyboard, reading the results back through the clipboard,
looking at the plot's pixels and ending with Esci.

Usage: e2e_test.py PATH-TO-risonanza [unittest arguments]"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import XSession, wait_for  # noqa: E402

PROGRAM = None

MAIN_TITLE = "LRC in c.a. Risonanza"
GRAPH_TITLE = "Grafico"
# With no window manager there is no frame: each window's client area is its designed outer size,
# placed at its designed spot, which the 1280 x 1200 screen holds.
MAIN_GEOMETRY = (117, 534, 763, 471)
GRAPH_GEOMETRY = (42, 525, 833, 579)

# Controls as (left, top, width, height) in their window's client area.
EDIT1 = (256, 216, 73, 32)
EDIT2 = (376, 216, 81, 32)
DISEGNA = (32, 280, 97, 33)
ESCI = (584, 368, 65, 41)
EDIT3 = (344, 280, 65, 32)
EDIT4 = (344, 328, 81, 32)
RITORNA = (16, 24, 73, 25)

WHITE, BLUE, NAVY, RED = 0xFFFFFF, 0x0000FF, 0x000080, 0xFF0000


def centre(window_geometry, control):
    x, y = window_geometry[:2]
    left, top, width, height = control
    return x + left + width // 2, y + top + height // 2


class Session:
    """One run of the program, from start to Esci."""

    def __init__(self, x, test, extra_env=None):
        self.x = x
        self.test = test
        self.process = x.start(PROGRAM, extra_env)
        test.addCleanup(self.stop)
        self.main = x.window_named(self.process.pid, MAIN_TITLE)
        # Edit1 has the focus at start-up, so the keyboard reaches the main window.
        wait_for("the main window to take the focus", lambda: x.focus() == self.main)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        output = self.process.communicate()[0].decode(errors="replace")
        if output.strip():
            print(f"--- program output ---\n{output}", file=sys.stderr)

    def at(self, control):
        return centre(MAIN_GEOMETRY, control)

    def type_into(self, edit, text):
        self.x.click(*self.at(edit))
        self.x.key("ctrl+a", "BackSpace")
        if text:
            self.x.type(text)

    def disegna_by_mouse(self):
        self.x.click(*self.at(DISEGNA))

    def disegna_by_keyboard(self):
        # From p, Tab reaches Disegna, and Enter presses a focused button.
        self.x.click(*self.at(EDIT2))
        self.x.key("Tab", "Return")

    def graph(self):
        window = self.x.window_named(self.process.pid, GRAPH_TITLE)
        self.test.assertEqual(self.x.geometry(window), GRAPH_GEOMETRY)
        # A sibling of the main window in the program's window group, not transient for it, with
        # no task-bar or pager entry of its own.
        self.test.assertIsNone(self.x.property(window, "WM_TRANSIENT_FOR"))
        leader = self.x.windows_in(self.main, "WM_CLIENT_LEADER")
        self.test.assertEqual(len(leader), 1)
        self.test.assertEqual(self.x.windows_in(window, "WM_CLIENT_LEADER"), leader)
        self.test.assertLessEqual({"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"},
                                  self.x.atoms_in(window, "_NET_WM_STATE"))
        wait_for("the graph window to come to the front", lambda: self.x.focus() == window)
        return window

    def ritorna(self, graph):
        self.x.click(*centre(GRAPH_GEOMETRY, RITORNA))
        wait_for("Ritorna to hide the graph window", lambda: not self.x.is_viewable(graph))
        wait_for("the main window to come back", lambda: self.x.focus() == self.main)

    def read(self, edit):
        self.x.click(*self.at(edit))
        return self.x.copied("ctrl+a", "ctrl+c")

    def error_box(self):
        """Reads the error box's caption and text, answers it and returns both."""

        def shown():
            for window, title in self.x.windows(self.process.pid).items():
                if title not in (MAIN_TITLE, GRAPH_TITLE) and self.x.is_viewable(window):
                    return window, title
            return None

        box, caption = wait_for("an error box", shown)
        wait_for("the error box to take the focus", lambda: self.x.focus() == box)
        text = self.x.copied("ctrl+c")
        self.x.key("Return")
        wait_for("the error box to close", lambda: not self.x.is_viewable(box))
        wait_for("the main window to be active again", lambda: self.x.focus() == self.main)
        return caption, text

    def esci(self):
        self.x.click(*self.at(ESCI))
        try:
            code = self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.test.fail("Esci did not end the program")
        self.test.assertEqual(code, 0)


class EndToEnd(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = XSession()
        # Compiling the Italian locale takes seconds: start it now, in a directory of our own.
        cls.locales = tempfile.TemporaryDirectory(prefix="risonanza-locale-")
        cls.localedef = subprocess.Popen(
            ["localedef", "-i", "it_IT", "-f", "UTF-8",
             os.path.join(cls.locales.name, "it_IT.UTF-8")],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    @classmethod
    def tearDownClass(cls):
        if cls.localedef.poll() is None:
            cls.localedef.kill()
        cls.localedef.wait()
        cls.locales.cleanup()
        cls.x.close()

    def assertPlot(self, image, periods):
        """The plot of a symmetric current over `periods` periods for the main window's client
        area: a white box framed in blue, the navy axes along its left edge and across its middle,
        and a red curve that spans the box's full height and width."""
        W, H = MAIN_GEOMETRY[2:]
        left, top, right, bottom = 100, 40, W - 60, H - 40
        rows = image.rows
        frame = set(rows[38][98:W - 58]) | set(rows[H - 39][98:W - 58])
        frame |= {rows[y][x] for y in range(38, H - 38) for x in (98, W - 59)}
        self.assertEqual(frame, {BLUE})

        inside = [rows[y][99:W - 59] for y in range(39, H - 39)]  # inside[y - 39][x - 99]
        colors = set().union(*inside)
        self.assertTrue(colors <= {WHITE, NAVY, RED}, f"colors in the box: {colors}")

        def at(x, y):
            return inside[y - 39][x - 99]

        # Time axis along x = left, from top down to the row above bottom (end pixel excluded);
        # only the curve may cross it.
        column = [at(left, y) for y in range(top, bottom)]
        self.assertTrue(set(column) <= {NAVY, RED})
        self.assertGreater(column.count(NAVY), 0.9 * len(column))

        # Current axis: the extremes are symmetric, so it runs across the middle of the box.
        axis = max(range(top, bottom + 1), key=lambda y: inside[y - 39][2:].count(NAVY))
        self.assertLessEqual(abs(axis - (top + bottom) / 2), 1, f"current axis at row {axis}")
        self.assertTrue(all(at(x, axis) in (NAVY, RED) for x in range(left, right)))

        red = [(x, y) for y in range(top, bottom + 1) for x in range(left, right + 1)
               if at(x, y) == RED]
        self.assertEqual(min(y for _, y in red), top)
        self.assertEqual(max(y for _, y in red), bottom)
        self.assertEqual(min(x for x, _ in red), left)
        self.assertGreaterEqual(max(x for x, _ in red), right - 2)
        crests = sorted({x for x, y in red if y <= top + 2})
        clusters = 1 + sum(b - a > 3 for a, b in zip(crests, crests[1:]))
        self.assertEqual(clusters, periods, f"crests at columns {crests}")
        # Nothing red outside the box's columns and rows.
        self.assertEqual(sum(row.count(RED) for row in inside), len(red))

        # Beyond the box the window keeps its own background.
        background = {image[x, y] for x, y in ((50, 300), (W - 50, 300), (300, H - 20),
                                               (GRAPH_GEOMETRY[2] - 5, GRAPH_GEOMETRY[3] - 5))}
        self.assertEqual(len(background), 1)
        self.assertNotIn(WHITE, background)

    def start(self, extra_env=None):
        s = Session(self.x, self, extra_env)
        self.assertEqual(self.x.geometry(s.main), MAIN_GEOMETRY)
        return s

    def drawn(self, s, periods):
        graph = s.graph()
        # The plot is painted after the window is mapped: look until the frame is there.
        image = wait_for("the plot to be painted",
                         lambda: (lambda i: i if i[98, 38] == BLUE else None)(
                             self.x.capture(graph)))
        self.assertPlot(image, periods)
        return graph

    def test_resonance(self):
        s = self.start()
        s.type_into(EDIT1, "1")
        s.type_into(EDIT2, "8")
        s.disegna_by_mouse()
        graph = self.drawn(s, periods=8)
        s.ritorna(graph)
        self.assertEqual(s.read(EDIT3), "10.00")
        self.assertEqual(s.read(EDIT4), "0")
        # Again from the keyboard: the same results, the graph window back in front.
        s.disegna_by_keyboard()
        graph = self.drawn(s, periods=8)
        s.ritorna(graph)
        self.assertEqual(s.read(EDIT3), "10.00")
        s.esci()

    def test_below_resonance(self):
        s = self.start()
        s.type_into(EDIT1, "0.5")
        s.type_into(EDIT2, "2")
        s.disegna_by_keyboard()
        s.ritorna(self.drawn(s, periods=4))
        self.assertEqual(s.read(EDIT3), "0.32")
        self.assertEqual(s.read(EDIT4), "-88.15")
        s.esci()

    def test_decimal_comma_under_italian_locale(self):
        _, errors = self.localedef.communicate()
        self.assertEqual(self.localedef.returncode, 0, errors.decode())
        s = self.start({"LOCPATH": self.locales.name, "LC_ALL": "", "LANG": "C.UTF-8",
                        "LC_NUMERIC": "it_IT.UTF-8"})
        s.type_into(EDIT1, "0,5")
        s.type_into(EDIT2, "2")
        s.disegna_by_mouse()
        s.ritorna(self.drawn(s, periods=4))
        self.assertEqual(s.read(EDIT3), "0,32")
        self.assertEqual(s.read(EDIT4), "-88,15")
        s.esci()

    def test_empty_box(self):
        s = self.start()
        s.type_into(EDIT2, "8")
        s.disegna_by_mouse()
        caption, text = s.error_box()
        self.assertEqual(caption, "risonanza")  # the executable's name
        self.assertEqual(text, "'' is not a valid floating point value.")
        self.assertNotIn(GRAPH_TITLE, s.x.windows(s.process.pid).values())
        s.esci()

    def test_p_zero(self):
        s = self.start()
        s.type_into(EDIT1, "1")
        s.type_into(EDIT2, "0")
        s.disegna_by_mouse()
        self.assertEqual(s.error_box(), ("risonanza", "Floating point division by zero."))
        # The program goes on: a corrected p gives the results.
        s.type_into(EDIT2, "8")
        s.disegna_by_keyboard()
        s.ritorna(self.drawn(s, periods=8))
        self.assertEqual(s.read(EDIT4), "0")
        s.esci()


def main():
    global PROGRAM
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    missing = [tool for tool in ("Xvfb", "xdotool", "xclip", "xwd", "xwininfo", "localedef")
               if shutil.which(tool) is None]
    if missing:
        sys.exit("missing tools: " + " ".join(missing))
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
