"""The real program on a real X server, used as a person uses it: typing into the boxes, pressing
the buttons with the mouse and the keyboard, reading the results back through the clipboard,
looking at the plot's pixels and ending with Esci."""

from harness.case import EndToEndTest, path
from harness.italian_locale import ItalianLocale
from harness.layout import (APPLICATION_TITLE, BLUE, EDIT1, EDIT2, EDIT3, EDIT4, GRAPH_FRAME,
                            GRAPH_TITLE, MAIN_FRAME, NAVY, RED, WHITE, painted_plot)
from harness.main_window import MainWindow
from harness.xsession import XSession

ARGUMENTS = {"program": path}
TOOLS = ("Xvfb", "xdotool", "xclip", "xwd", "xwininfo", "localedef")


class EndToEnd(EndToEndTest):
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
        s = MainWindow(self.x, self.arguments.program, extra_env)
        self.addCleanup(s.close)
        # Edit1 has the focus at start-up, so the keyboard reaches the main window.
        s.wait_focused()
        self.assertEqual(self.x.geometry(s.window), MAIN_FRAME)
        return s

    def drawn(self, s, periods):
        graph = s.graph_window()
        self.assertEqual(self.x.geometry(graph), GRAPH_FRAME)
        s.assert_sibling(self, graph)
        s.wait_focused(graph, "the graph window to come to the front")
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
        self.assertEqual(s.esci(), 0)

    def test_below_resonance_with_each_decimal_mark(self):
        # The locale's decimal mark in what is typed and in the results.
        for mark, environment, L, amplitude, phase, disegna in (
                ("point", dict, "0.5", "0.32", "-88.15", MainWindow.disegna_by_keyboard),
                ("comma", self.italian.environment, "0,5", "0,32", "-88,15",
                 MainWindow.disegna_by_mouse)):
            with self.subTest(mark):
                s = self.start(environment())
                s.type_into(EDIT1, L)
                s.type_into(EDIT2, "2")
                disegna(s)
                s.ritorna(self.drawn(s, periods=4))
                self.assertEqual(s.read(EDIT3), amplitude)
                self.assertEqual(s.read(EDIT4), phase)
                self.assertEqual(s.esci(), 0)

    def test_empty_box(self):
        s = self.start()
        s.type_into(EDIT2, "8")
        s.disegna_by_mouse()
        caption, text = s.answer_error_box()
        self.assertEqual(caption, APPLICATION_TITLE)
        self.assertEqual(text, "'' is not a valid floating point value.")
        self.assertNotIn(GRAPH_TITLE, self.x.windows(s.process.pid).values())
        self.assertEqual(s.esci(), 0)

    def test_p_zero(self):
        s = self.start()
        s.type_into(EDIT1, "1")
        s.type_into(EDIT2, "0")
        s.disegna_by_mouse()
        self.assertEqual(s.answer_error_box(),
                         (APPLICATION_TITLE, "Floating point division by zero."))
        # The program goes on: a corrected p gives the results.
        s.type_into(EDIT2, "8")
        s.disegna_by_keyboard()
        s.ritorna(self.drawn(s, periods=8))
        self.assertEqual(s.read(EDIT4), "0")
        self.assertEqual(s.esci(), 0)

