"""The real program as a screen reader meets it: through AT-SPI, on a private D-Bus session bus
and a private X server. The plot's description after each Disegna and once the graph window is
hidden, the results announced as a notification, and the error box read as an alert.

Runs on the system's Python 3, which holds pyatspi (Debian package python3-pyatspi)."""

from harness import atspi
from harness.atspi import AccessibleProgram, find
from harness.case import EndToEndTest, path
from harness.italian_locale import ItalianLocale
from harness.layout import GRAPH_TITLE
from harness.xsession import XSession

ARGUMENTS = {"program": path}
TOOLS = ("Xvfb", "dbus-daemon", "localedef")

PLOT_NAME = "Grafico della corrente"


class ScreenReader(EndToEndTest):
    @classmethod
    def setUpClass(cls):
        cls.x = XSession()
        cls.x.start_session_bus()
        cls.italian = ItalianLocale()
        # Listening before the program starts: it sends only the events someone listens to.
        cls.recorder = atspi.connect(cls.x)

    @classmethod
    def tearDownClass(cls):
        cls.italian.close()
        cls.x.close()

    def start(self, extra_env=None):
        program = AccessibleProgram(self.x, self.arguments.program, self.recorder, extra_env)
        self.addCleanup(program.close)
        return program

    def disegna(self, s, L, p):
        """Types L and p, presses Disegna and returns the plot's accessible once the graph
        window is active, with the events recorded since the press."""
        s.type("L=", L)
        s.type("p=", p)
        events = self.recorder.events
        events.clear()
        s.press("Disegna")
        self.recorder.wait_for(
            "the graph window to be active",
            lambda: self.recorder.first("window:activate", None, GRAPH_TITLE) is not None)
        plot = s.control("image", PLOT_NAME)
        self.assertIsNotNone(plot, "the plot area is an image named " + PLOT_NAME)
        return plot, list(events)

    def test_plot_described_and_results_announced(self):
        # (decimal mark, L, p, what the description holds); the periods as the time window
        # gives them: p for p >= 4, 2p for 1 <= p < 4.
        table = [
            (".", "1", "8", ["Corrente i(t) per t da 0 a 6.28:", "sinusoide", "8 periodi",
                             "ampiezza 10.00", "ritardo di fase 0 gradi"]),
            (".", "0.5", "2", ["Corrente i(t) per t da 0 a 12.57:", "sinusoide", "4 periodi",
                               "ampiezza 0.32", "ritardo di fase -88.15 gradi"]),
            (",", "1", "8", ["Corrente i(t) per t da 0 a 6,28:", "sinusoide", "8 periodi",
                             "ampiezza 10,00", "ritardo di fase 0 gradi"]),
            (",", "0,5", "2", ["Corrente i(t) per t da 0 a 12,57:", "sinusoide", "4 periodi",
                               "ampiezza 0,32", "ritardo di fase -88,15 gradi"]),
        ]
        for mark in (".", ","):
            s = self.start(self.italian.environment() if mark == "," else None)
            for row_mark, L, p, expected in table:
                if row_mark != mark:
                    continue
                with self.subTest(mark=mark, L=L, p=p):
                    plot, events = self.disegna(s, L, p)
                    description = plot.description
                    for piece in expected:
                        self.assertIn(piece, description)
                    # The same texts as the result boxes.
                    amplitude, phase = s.text("Ampiezza A="), s.text("Ritardo di fase Phi°=")
                    self.assertIn(f"ampiezza {amplitude}, ritardo di fase {phase} gradi",
                                  description)

                    # The results announced: a notification shown, before the graph window
                    # takes the focus, so that a screen reader says it first and queues the
                    # window after it.
                    said = f"Ampiezza {amplitude}, ritardo di fase {phase} gradi"
                    shown = self.recorder.first("object:state-changed:showing", "notification",
                                                said, 1)
                    self.assertIsNotNone(shown, f"no notification {said!r} in {events}")
                    activated = self.recorder.first("window:activate", None, GRAPH_TITLE)
                    self.assertLess(shown, activated)
                    # The description told too, as it changed.
                    self.assertIsNotNone(self.recorder.first(
                        "object:property-change:accessible-description", "image", PLOT_NAME))

                    s.press("Ritorna")
                    self.recorder.wait_for("the description to empty with the window hidden",
                                           lambda: plot.description == "")
            s.close()

    def test_error_box_read_as_alert(self):
        s = self.start()
        s.type("L=", "1")
        s.type("p=", "0")
        self.recorder.events.clear()
        s.press("Disegna")
        # A screen reader speaks an alert that becomes the active window, with its text: the
        # labels in it that label nothing else.
        self.recorder.wait_for(
            "the error box to be active",
            lambda: any(t == "window:activate" and r == "alert"
                        for t, r, _, _ in self.recorder.events))
        box = self.recorder.wait_for("the alert among the program's windows",
                                     lambda: next(iter(s.alerts()), None))
        self.assertIsNotNone(find(box, "label", "Floating point division by zero."))
        s.press("OK")
        self.recorder.wait_for("the error box to close", lambda: not s.alerts())

