"""The real program's main window on an X session, used as a person uses it: clicking into a box and
typing, reading a box by copying its text to the clipboard, pressing the buttons with the mouse or
the keyboard, answering the error box and ending with Esci; and the graph window it brings up,
with the checks that make it a sibling of the main window."""

import subprocess

from harness.layout import DISEGNA, EDIT2, ESCI, GRAPH_TITLE, MAIN_TITLE, RITORNA, centre
from harness.xsession import PATIENCE, end_program, wait_for, wait_steady


class MainWindow:
    """One run of the program, from its start to its end. With `steady`, every place is read once
    the window has stopped moving: a window manager may still move a window it has just
    resized."""

    def __init__(self, x, program, extra_env=None, steady=False):
        """Starts `program` on `x` and waits until its main window is shown."""
        self.x = x
        self.steady = steady
        self.process = x.start(program, extra_env)
        try:
            self.window = x.window_named(self.process.pid, MAIN_TITLE)
        except BaseException:
            end_program(self.process)
            raise

    def close(self):
        """Kills the program if it still runs and passes on whatever it printed."""
        end_program(self.process)

    # --- where things are --------------------------------------------------------------------

    def origin(self):
        """Where the client area now stands on the screen: (x, y, width, height)."""
        if self.steady:
            return wait_steady("the main window to stand still",
                               lambda: self.x.geometry(self.window))
        return self.x.geometry(self.window)

    def at(self, control, origin=None):
        """The screen point at the middle of `control`, in a client area at `origin` (by default
        where it now stands)."""
        return centre(origin or self.origin(), control)

    def wait_focused(self, window=None, what="the main window to take the focus"):
        """Waits until `window` (the main window by default) holds the keyboard."""
        window = window or self.window
        wait_for(what, lambda: self.x.focus() == window)

    # --- the user's actions ------------------------------------------------------------------

    def click(self, control):
        point = self.at(control)
        self.x.wait_shown_at(self.window, *point)
        self.x.click(*point)

    def type_into(self, edit, text):
        """Clicks into `edit`, empties it and types `text`."""
        self.click(edit)
        self.x.key("ctrl+a", "BackSpace")
        if text:
            self.x.type(text)

    def read(self, edit, timeout=PATIENCE):
        """The text of `edit`, selected and copied to the clipboard."""
        self.click(edit)
        return self.x.copied("ctrl+a", "ctrl+c", timeout=timeout)

    def disegna_by_mouse(self):
        self.click(DISEGNA)

    def disegna_by_keyboard(self):
        # From p, Tab reaches Disegna, and Enter presses a focused button.
        self.click(EDIT2)
        self.x.key("Tab", "Return")

    def esci(self, timeout=PATIENCE):
        """Clicks Esci and returns the program's exit code; fails if it does not end."""
        self.click(ESCI)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("Esci did not end the program") from None

    # --- the other windows -------------------------------------------------------------------

    def graph_window(self, timeout=PATIENCE):
        """The graph window, once it is shown."""
        return self.x.window_named(self.process.pid, GRAPH_TITLE, timeout)

    def assert_sibling(self, test, graph, off_taskbar=True):
        """`graph` is a sibling of the main window in the program's window group, not transient
        for it, with no pager entry of its own, nor a task-bar entry if `off_taskbar`."""
        test.assertIsNone(self.x.property(graph, "WM_TRANSIENT_FOR"))
        leader = self.x.windows_in(self.window, "WM_CLIENT_LEADER")
        test.assertEqual(len(leader), 1)
        test.assertEqual(self.x.windows_in(graph, "WM_CLIENT_LEADER"), leader)
        states = self.x.atoms_in(graph, "_NET_WM_STATE")
        test.assertIn("_NET_WM_STATE_SKIP_PAGER", states)
        test.assertEqual("_NET_WM_STATE_SKIP_TASKBAR" in states, off_taskbar)

    def ritorna(self, graph):
        """Clicks Ritorna in the graph window; it hides, and the main window takes the keyboard
        back."""
        self.x.click(*centre(self.x.geometry(graph), RITORNA))
        wait_for("Ritorna to hide the graph window", lambda: not self.x.is_viewable(graph))
        self.wait_focused(what="the main window to come back")

    def dialogs(self, shown=None):
        """The program's shown dialogs as {id: caption}, among `shown` ({id: title}) when given.
        Menus and popups may carry the program's title too, and the clipboard's helper window,
        but they are no dialogs."""
        if shown is None:
            shown = {w: t for w, t in self.x.windows(self.process.pid).items()
                     if self.x.is_viewable(w)}
        return {w: t for w, t in shown.items() if "_NET_WM_WINDOW_TYPE_DIALOG" in
                self.x.atoms_in(w, "_NET_WM_WINDOW_TYPE")}

    def error_box(self, timeout=PATIENCE):
        """The error box, once it is shown, as (id, caption)."""
        return wait_for("an error box", lambda: next(iter(self.dialogs().items()), None),
                        timeout)

    def answer_error_box(self):
        """Reads the error box's caption and text, answers it with Enter, and returns both once
        the main window holds the keyboard again."""
        box, caption = self.error_box()
        self.wait_focused(box, "the error box to take the focus")
        text = self.x.copied("ctrl+c")
        self.x.key("Return")
        wait_for("the error box to close", lambda: not self.x.is_viewable(box))
        self.wait_focused(what="the main window to be active again")
        return caption, text
