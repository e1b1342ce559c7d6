"""The real program as a screen reader meets it: through AT-SPI, on the private D-Bus session bus
of an X session. connect() reaches the bus and gives a Recorder of the events a screen reader
hears; AccessibleProgram starts the program and uses its controls by role and name, as a screen
reader's user does.

Needs pyatspi, a package of the system's own Python 3 (Debian: python3-pyatspi)."""

import os
import subprocess
import warnings

from harness.xsession import PATIENCE, wait_for

pyatspi = None  # imported once the private bus is the session bus
GLib = None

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


def connect(x):
    """Makes the session bus of the X session `x` (XSession.start_session_bus) this process's
    own, imports pyatspi, and returns a Recorder listening from then on: the program sends only
    the events someone listens to."""
    # The AT-SPI client library finds the accessibility bus through the session bus, or through
    # the X server's root window: both are the session's.
    for key in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"):
        os.environ.pop(key, None)
    os.environ.update({name: x.env[name] for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                      "XDG_RUNTIME_DIR")})
    global pyatspi, GLib
    import pyatspi as atspi_module
    from gi.repository import GLib as glib_module
    pyatspi, GLib = atspi_module, glib_module
    warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
    return Recorder()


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


class AccessibleProgram:
    """One run of the program on the X session `x`, reached through the accessibility tree."""

    def __init__(self, x, program, recorder, extra_env=None):
        self.recorder = recorder
        self.process = x.start(program, dict(extra_env or {},
                                             QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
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
