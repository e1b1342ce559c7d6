#!/usr/bin/python3
"""The real program as a screen reader meets it: through AT-SPI, on a private D-Bus session bus
and a private X server. The plot's description after each Disegna and once the graph window is
hidden, the results announced as a notification, and the error box read as an alert.

Usage: atspi_test.py PATH-TO-risonanza [unittest arguments]

Runs on the system's Python 3, which holds pyatspi (Debian package python3-pyatspi)."""

import os
import subprocess
import sys
import unittest
import warnings

sys.dont_write_bytecode = True  # nothing written into the source tree
from harness.italian_locale import ItalianLocale  # noqa: E402
from harness.layout import GRAPH_TITLE  # noqa: E402
from harness.runner import run_tests  # noqa: E402
from harness.xsession import (PATIENCE, XSession, die_with_parent, require_tools,  # noqa: E402
                              wait_for)

PROGRAM = None
pyatspi = None  # imported once the private bus is the session bus
GLib = None

PLOT_NAME = "Grafico della corrente"
EVENTS = ("object:state-changed:showing", "object:property-change:accessible-name",
          "object:property-change:accessible-description", "window:activate")


class Recorder:
    """Every AT-SPI event of the kinds in EVENTS, as (type, role, name, detail1), in order."""

    def __init__(self):
        self.events = []
        for kind in EVENTS:
            pyatspi.Registry.registerEventListener(self.record, kind)

    def record(self, event):
        try:
            self.events.append((event.type, event.source.getRoleName(), event.source.name,
                                event.detail1))
        except Exception:  # the source may already be gone
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def wait_for(self, what, predicate, timeout=PATIENCE):
        def pumped():
            self.pump()
            return predicate()
        return wait_for(what, pumped, timeout)

    def first(self, kind, role, name, detail1=None):
        """The index of the first event recorded so far that matches, or None; a role of None
        matches any."""
        for index, (t, r, n, d) in enumerate(self.events):
            if t.startswith(kind) and role in (None, r) and n == name and detail1 in (None, d):
                return index
        return None


def find(node, role, name):
    """The first accessible under `node`, depth first, with that role name and name."""
    try:
        if node.getRoleName() == role and node.name == name:
            return node
        children = list(node)
    except Exception:  # a window closing under our feet
        return None
    for child in children:
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


class Program:
    """One run of the program, reached through the accessibility tree."""

    def __init__(self, test, env):
        self.test = test
        self.recorder = test.recorder
        self.process = subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        self.app = self.recorder.wait_for("the program on the accessibility bus", self._app)
        self.recorder.wait_for("the main window", lambda: self.control("text", "L="))

    def _app(self):
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                pass
        return None

    def control(self, role, name):
        return find(self.app, role, name)

    def press(self, name):
        # The button's press action clicks it once the call has returned, so a modal box
        # it opens cannot hold up the answer.
        # AT-SPI's name for the role: "push button" up to at-spi2-core 2.46 (Debian 12), "button"
        # later.
        role = pyatspi.Atspi.role_get_name(pyatspi.ROLE_PUSH_BUTTON)
        self.control(role, name).queryAction().doAction(0)

    def type(self, name, text):
        self.control("text", name).queryEditableText().setTextContents(text)

    def text(self, name):
        box = self.control("text", name).queryText()
        return box.getText(0, -1)

    def alerts(self):
        """The program's windows that are alerts; a window closing meanwhile is none."""
        found = []
        try:
            windows = list(self.app)
        except Exception:
            return found
        for window in windows:
            try:
                if window is not None and window.getRoleName() == "alert":
                    found.append(window)
            except Exception:  # closed under our feet
                pass
        return found

    def close(self):
        if self.process.poll() is None:
            self.press("Esci")
            try:
                self.process.wait(PATIENCE)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = XSession()
        bus = cls.x.start_session_bus()
        cls.italian = ItalianLocale()
        # The AT-SPI client library finds the accessibility bus through the session bus, or
        # through the X server's root window: both are ours.
        for key in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
            os.environ.pop(key, None)
        os.environ.update(DISPLAY=cls.x.env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=bus,
                          XDG_RUNTIME_DIR=cls.x.env["XDG_RUNTIME_DIR"])
        global pyatspi, GLib
        import pyatspi as atspi_module
        from gi.repository import GLib as glib_module
        pyatspi, GLib = atspi_module, glib_module
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        # Listening before the program starts: it sends only the events someone listens to.
        cls.recorder = Recorder()

    @classmethod
    def tearDownClass(cls):
        cls.italian.close()
        cls.x.close()

    def start(self, extra_env=None):
        env = dict(self.x.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.update(extra_env or {})
        program = Program(self, env)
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


def main():
    global PROGRAM
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    require_tools("Xvfb", "dbus-daemon", "localedef")
    run_tests()


if __name__ == "__main__":
    main()
