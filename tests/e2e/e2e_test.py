#!/usr/bin/env python3
"""The real program on a real X server, used as a person uses it: typing into the boxes, pressing
the buttons with the mouse and the keyboard, reading the results back through the clipboard,
looking at the plot's pixels and ending with Esci.

Usage: e2e_test.py PATH-TO-risonanza [unittest arguments]"""

import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from italian_locale import ItalianLocale  # noqa: E402
from layout import (APPLICATION_TITLE, BLUE, DISEGNA, EDIT1, EDIT2, EDIT3,  # noqa: E402
                    EDIT4, ESCI, GRAPH_FRAME, GRAPH_TITLE, MAIN_FRAME, MAIN_TITLE, NAVY, RED,
                    RITORNA, WHITE, centre, painted_plot)
from xsession import XSession, end_program, require_tools, wait_for  # noqa: E402

PROGRAM = None


class Session:
    """One run of the program, from start to Esci."""

    def __init__(self, x, test, extra_env=None):
        self.x = x
        self.test = test
        self.process = x.start(PROGRAM, extra_env)
        test.addCleanup(end_program, self.process)
        self.main = x.window_named(self.process.pid, MAIN_TITLE)
        # Edit1 has the focus at start-up, so the keyboard reaches the main window.
        wait_for("the main window to take the focus", lambda: x.focus() == self.main)

    def at(self, control):
        return centre(MAIN_FRAME, control)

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
        self.test.assertEqual(self.x.geometry(window), GRAPH_FRAME)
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
        self.x.click(*centre(GRAPH_FRAME, RITORNA))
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
        cls.italian = ItalianLocale()

    @classmethod
    def tearDownClass(cls):
        cls.italian.close()
        cls.x.close()

    def assertPlot(self, image, periods):
        """The plot of a symmetric current over `periods` periods for the main window's client
        area: a white box framed in blue, the navy axes along its left edge and across its middle,
        and a red curve that spans the box's full height and width."""
        W, H = MAIN_FRAME[2:]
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
                                               (GRAPH_FRAME[2] - 5, GRAPH_FRAME[3] - 5))}
        self.assertEqual(len(background), 1)
        self.assertNotIn(WHITE, background)

    def start(self, extra_env=None):
        s = Session(self.x, self, extra_env)
        self.assertEqual(self.x.geometry(s.main), MAIN_FRAME)
        return s

    def drawn(self, s, periods):
        graph = s.graph()
        self.assertPlot(painted_plot(self.x, graph), periods)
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

    def test_below_resonance_with_each_decimal_mark(self):
        # The locale's decimal mark in what is typed and in the results.
        for mark, environment, L, amplitude, phase, disegna in (
                ("point", dict, "0.5", "0.32", "-88.15", Session.disegna_by_keyboard),
                ("comma", self.italian.environment, "0,5", "0,32", "-88,15",
                 Session.disegna_by_mouse)):
            with self.subTest(mark):
                s = self.start(environment())
                s.type_into(EDIT1, L)
                s.type_into(EDIT2, "2")
                disegna(s)
                s.ritorna(self.drawn(s, periods=4))
                self.assertEqual(s.read(EDIT3), amplitude)
                self.assertEqual(s.read(EDIT4), phase)
                s.esci()

    def test_empty_box(self):
        s = self.start()
        s.type_into(EDIT2, "8")
        s.disegna_by_mouse()
        caption, text = s.error_box()
        self.assertEqual(caption, APPLICATION_TITLE)
        self.assertEqual(text, "'' is not a valid floating point value.")
        self.assertNotIn(GRAPH_TITLE, s.x.windows(s.process.pid).values())
        s.esci()

    def test_p_zero(self):
        s = self.start()
        s.type_into(EDIT1, "1")
        s.type_into(EDIT2, "0")
        s.disegna_by_mouse()
        self.assertEqual(s.error_box(), (APPLICATION_TITLE, "Floating point division by zero."))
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
    require_tools("Xvfb", "xdotool", "xclip", "xwd", "xwininfo", "localedef")
    unittest.main(verbosity=2)


if __name__ == "__main__":
    main()
