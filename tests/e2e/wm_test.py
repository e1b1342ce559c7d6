"""The real program under a real X11 window manager on Xvfb, in one scripted run: the frames'
places, the single task-bar entry, minimizing and restoring, the stacking of the two windows,
the focus in the graph window, the error box and the window active after it, and the end of the
desktop session. Each step needs the ones before it, so the steps run in the order they are
written and the first that fails ends the run; so does the program's ending before the last step
ends it.

Screenshots of the screen at each step go into $RISONANZA_E2E_SCREENSHOTS when it is set."""

import os

from harness.case import EndToEndTest, one_of, path
from harness.layout import (APPLICATION_TITLE, EDIT1, EDIT2, EDIT3, GRAPH_FRAME, MAIN_FRAME,
                            RITORNA, WHITE, centre)
from harness.main_window import MainWindow
from harness.xsession import (PATIENCE, WINDOW_MANAGERS, XSession, require_tools, wait_for,
                              wait_steady)


def window_manager(name):
    """One of WINDOW_MANAGERS, installed."""
    one_of(*WINDOW_MANAGERS)(name)
    require_tools(WINDOW_MANAGERS[name][0])
    return name


ARGUMENTS = {"program": path, "window_manager": window_manager}
TOOLS = ("Xvfb", "dbus-daemon", "xdotool", "xclip", "xwd", "xwininfo", "xprop")
# Window managers that will not minimize a window kept off the task bar (they leave the minimize
# action out of its allowed actions): there the graph window stays off the pager only, and has the
# minimize action.
MINIMIZE_NEEDS_TASKBAR = {"mutter", "xfwm4"}
# Window managers that minimize no dialog: there the error box stays when the main window is
# minimized, and the program is used through it.
DIALOG_NOT_MINIMIZABLE = {"mutter"}
# Window managers whose frames take clicks a few pixels beyond their edges, for resizing: the
# graph window's frame covers the strip of the main window right of it.
FRAME_BEYOND_EDGES = {"mutter", "kwin_x11"}
# Every window's icon: the 32-pixel one as drawn and the sizes the desktop entry's icons are
# installed in, so that a task bar scales none up.
ICON_SIZES = [(size, size) for size in (16, 32, 48, 64, 96, 128, 256)]


class UnderWindowManager(EndToEndTest):
    steps_in_order = True

    @classmethod
    def setUpClass(cls):
        # Wide enough for both frames at their designed places, title bars and borders included.
        cls.x = XSession(1920, 1200)
        cls.x.start_session_bus()
        cls.manager = cls.arguments.window_manager
        cls.x.start_window_manager(cls.manager)
        cls.s = MainWindow(cls.x, cls.arguments.program)
        cls.program = cls.s.process
        cls.main = cls.s.window
        cls.graph = None
        cls.shots = os.environ.get("RISONANZA_E2E_SCREENSHOTS")

    @classmethod
    def tearDownClass(cls):
        cls.s.close()
        cls.x.close()

    def setUp(self):
        code = self.program.poll()
        if code is not None:
            self.fail(f"the program ended early, with code {code}")

    def screenshot(self, name):
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            self.x.screenshot(os.path.join(self.shots, f"{self.manager}-{name}.png"))

    # --- the user's actions ------------------------------------------------------------------

    def disegna(self, L, p):
        self.s.type_into(EDIT1, L)
        self.s.type_into(EDIT2, p)
        self.s.disegna_by_mouse()

    # --- what the desktop shows --------------------------------------------------------------

    def wait_active(self, window, what):
        try:
            wait_for(what, lambda: self.x.active_window() == window and self.x.focus() == window)
        except AssertionError as failure:
            raise AssertionError(f"{failure}: active {self.x.active_window()}, focus "
                                 f"{self.x.focus()}, main {self.main}, graph {self.graph}, "
                                 f"stacking {self.stacking()}") from None

    def results_shown(self):
        """Whether the amplitude box shows: its white field, or the main window's background."""
        left, top, _, height = EDIT3
        return self.x.capture(self.main)[left + 3, top + height // 2] == WHITE

    def wait_state(self, window, state, what):
        """Waits until `window` has the WM_STATE `state`, and the window manager has finished
        showing the change."""
        try:
            wait_for(what, lambda: self.x.wm_state(window) == state)
        except AssertionError as failure:
            raise AssertionError(
                f"{failure}: WM_STATE {self.x.wm_state(window)}, _NET_WM_STATE "
                f"{self.x.atoms_in(window, '_NET_WM_STATE')}, active {self.x.active_window()}, "
                f"focus {self.x.focus()}, main {self.main}, graph {self.graph}") from None
        self.x.wait_screen_still()

    def click_to_activate(self, window, click):
        """Clicks (calls `click`) until `window` is active, as a person clicks again when a click
        did nothing: xfwm4 holds the pointer for its double-click time after a click on a frame
        and takes a click that comes meanwhile as that click's second one. Returns once the
        window manager has let go of the pointer, so that the next click is a click of its own."""
        for attempt in range(3):
            click()
            try:
                wait_for("the activation", lambda: self.x.active_window() == window, timeout=2)
                break
            except AssertionError:
                pass
        self.wait_active(window, "the clicked window to be active")
        self.x.wait_pointer_free()

    def main_strip(self):
        """A point of the main window right of the graph window, which covers the rest of it."""
        main_x, main_y, main_width, main_height = self.x.frame(self.main)
        graph_right = sum(self.x.frame(self.graph)[0::2])
        return (graph_right + main_x + main_width) // 2, main_y + main_height // 2

    def select_main(self):
        """Brings the main window forward as a person would: a click on the strip the graph
        window leaves of it or, where the graph window's frame covers that strip, its task-bar
        entry."""
        if self.manager in FRAME_BEYOND_EDGES:
            self.x.xdotool("windowactivate", str(self.main))
        else:
            self.x.click(*self.main_strip())

    def hidden(self, window):
        """Whether `window` is off the screen: unmapped, or minimized (mutter keeps minimized
        windows mapped, for its previews)."""
        return not self.x.is_viewable(window) or self.x.wm_state(window) == "Iconic"

    def wait_box_in_front(self, box, what):
        self.wait_state(box, "Normal", what)
        self.wait_active(box, what)
        stacking = self.x.windows_in("-root", "_NET_CLIENT_LIST_STACKING")
        self.assertEqual(stacking[-1], box, "the error box is not on top")

    def assert_designed_frames(self):
        self.assertEqual(wait_steady("the main window's frame", lambda: self.x.frame(self.main)),
                         MAIN_FRAME)
        if self.graph and self.x.is_viewable(self.graph):
            self.assertEqual(wait_steady("the graph window's frame",
                                         lambda: self.x.frame(self.graph)), GRAPH_FRAME)

    def stacking(self):
        """The program's framed windows, bottom first."""
        return [w for w in self.x.windows_in("-root", "_NET_CLIENT_LIST_STACKING")
                if w in (self.main, self.graph)]

    def expected_taskbar_entries(self):
        shown_graph = self.graph and self.x.is_viewable(self.graph)
        return [self.main] + ([self.graph] if shown_graph and
                              self.manager in MINIMIZE_NEEDS_TASKBAR else [])

    def taskbar_entries(self):
        return [w for w in self.x.windows_in("-root", "_NET_CLIENT_LIST")
                if "_NET_WM_STATE_SKIP_TASKBAR" not in self.x.atoms_in(w, "_NET_WM_STATE")]

    def wait_taskbar_entries(self, what):
        """Waits until the task bar lists the entries expected now. A window the program hides
        or shows changes the window manager's lists in more than one step: kwin clears the
        hidden graph window's state before it takes the window off its client list."""
        try:
            wait_for(what, lambda: self.taskbar_entries() == self.expected_taskbar_entries())
        except AssertionError as failure:
            raise AssertionError(f"{failure}: {self.taskbar_entries()}, not "
                                 f"{self.expected_taskbar_entries()}") from None

    def wait_minimizable(self, window, what):
        """Waits until the window manager offers to minimize `window` (its frame's button, its
        menu's entry, its key)."""
        try:
            wait_for(what, lambda: "_NET_WM_ACTION_MINIMIZE" in
                     self.x.atoms_in(window, "_NET_WM_ALLOWED_ACTIONS"))
        except AssertionError as failure:
            raise AssertionError(
                f"{failure}: allowed {self.x.atoms_in(window, '_NET_WM_ALLOWED_ACTIONS')}, "
                f"_NET_WM_STATE {self.x.atoms_in(window, '_NET_WM_STATE')}") from None

    def assert_no_attention_demanded(self, what):
        """No program window asks for attention (GNOME's shell would show "... is ready"), once
        the window manager has settled."""
        windows = [self.main, self.graph]
        states = wait_steady("the windows' states", lambda: [
            self.x.atoms_in(w, "_NET_WM_STATE") for w in windows])
        demanding = [w for w, state in zip(windows, states)
                     if "_NET_WM_STATE_DEMANDS_ATTENTION" in state]
        self.assertEqual(demanding, [], f"{what}: main {self.main}, graph {self.graph}")

    def graph_shown(self):
        window = self.s.graph_window()
        type(self).graph = window
        return window

    def ritorna_has_black_caption(self):
        image = self.x.capture(self.graph)
        left, top, width, height = RITORNA
        return any(image[x, y] == 0 for x in range(left + 4, left + width - 4)
                   for y in range(top + 4, top + height - 4))

    # --- the steps, in the order they run ---------------------------------------------------

    def test_start(self):
        self.wait_active(self.main, "the main window to be active")
        wait_for("the main window's frame", lambda: self.x.property(self.main,
                                                                    "_NET_FRAME_EXTENTS"))
        wait_for("the main window's designed frame",
                 lambda: self.x.frame(self.main) == MAIN_FRAME)
        # One task-bar entry: the main window's, named by the title where the desktop shows the
        # program's icon text.
        self.assertEqual(self.taskbar_entries(), [self.main])
        self.assertEqual(self.x.property(self.main, "_NET_WM_ICON_NAME"), f'"{APPLICATION_TITLE}"')
        self.assertEqual(self.x.icon_sizes(self.main), ICON_SIZES)

    def test_disegna(self):
        self.disegna("1", "8")
        graph = self.graph_shown()
        self.wait_active(graph, "the graph window to come to the front")
        try:
            wait_for("the graph window's designed frame",
                     lambda: self.x.frame(graph) == GRAPH_FRAME)
        except AssertionError as failure:
            raise AssertionError(f"{failure}: {self.x.frame(graph)}") from None
        self.assertEqual(self.x.frame(self.main), MAIN_FRAME)
        # Where it could not be minimized off the task bar, it gives up the task bar.
        self.wait_minimizable(graph, "the graph window to have its minimize action")
        self.wait_taskbar_entries("the task bar's entries after Disegna")
        self.assertEqual(self.x.icon_sizes(graph), ICON_SIZES)
        self.s.assert_sibling(self, graph, self.manager not in MINIMIZE_NEEDS_TASKBAR)
        self.assertEqual(self.stacking(), [self.main, graph])
        self.screenshot("disegna")

    def test_stacking(self):
        # The main window shows only a strip on the right of the graph window: clicking it
        # brings the main window to the front, and clicking the graph window takes it back.
        main_x = self.x.frame(self.main)[0]
        self.click_to_activate(self.main, self.select_main)
        wait_for("the main window above the graph window",
                 lambda: self.stacking() == [self.graph, self.main])
        self.screenshot("main-in-front")
        # Its title bar, left of the main window.
        graph_x, graph_y = self.x.frame(self.graph)[:2]
        title_height = self.x.numbers_in(self.graph, "_NET_FRAME_EXTENTS")[2]
        self.click_to_activate(
            self.graph, lambda: self.x.click((graph_x + main_x) // 2, graph_y + title_height // 2))
        wait_for("the graph window above the main window",
                 lambda: self.stacking() == [self.main, self.graph])

    def test_minimize_main(self):
        # The graph window is active and in front.
        self.x.xdotool("windowminimize", str(self.main))
        self.wait_state(self.main, "Iconic", "the main window to be minimized")
        wait_for("the graph window to go with it", lambda: not self.x.is_viewable(self.graph))
        self.wait_taskbar_entries("the main window alone on the task bar")
        # Restored from its task-bar entry: both windows come back, neither minimized.
        self.x.xdotool("windowactivate", str(self.main))
        self.wait_state(self.main, "Normal", "the main window to be restored")
        self.wait_state(self.graph, "Normal", "the graph window to be restored")
        wait_for("the graph window to be shown", lambda: self.x.is_viewable(self.graph))
        self.assertNotIn("_NET_WM_STATE_HIDDEN", self.x.atoms_in(self.graph, "_NET_WM_STATE"))
        self.assertNotIn("_NET_WM_STATE_HIDDEN", self.x.atoms_in(self.main, "_NET_WM_STATE"))
        self.wait_taskbar_entries("the task bar's entries back as they were")
        # As they were: the graph window active and in front.
        self.wait_active(self.graph, "the graph window to be active again")
        self.assertEqual(self.stacking(), [self.main, self.graph])
        self.assert_designed_frames()
        self.screenshot("restored")

    def test_minimize_graph(self):
        self.x.xdotool("windowminimize", str(self.graph))
        self.wait_state(self.graph, "Iconic", "the graph window to be minimized")
        self.assertIn("_NET_WM_STATE_HIDDEN", self.x.atoms_in(self.graph, "_NET_WM_STATE"))
        # Alone: the main window stays.
        self.assertEqual(self.x.wm_state(self.main), "Normal")
        self.assertTrue(self.x.is_viewable(self.main))
        self.wait_active(self.main, "the main window to be active")
        # Restoring the program brings back only the windows that were shown.
        self.x.xdotool("windowminimize", str(self.main))
        self.wait_state(self.main, "Iconic", "the main window to be minimized")
        self.x.xdotool("windowactivate", str(self.main))
        self.wait_state(self.main, "Normal", "the main window to be restored")
        self.wait_active(self.main, "the main window to be active again")
        self.assertEqual(self.x.wm_state(self.graph), "Iconic",
                         "the graph window came back with the main window")
        # Disegna brings it back. L typed again hides the results, which Disegna shows again: they
        # tell that the click reached the button.
        self.s.type_into(EDIT1, "1")
        wait_for("the results to be hidden", lambda: not self.results_shown())
        self.s.disegna_by_mouse()
        wait_for("Disegna to show the results", self.results_shown)
        self.wait_state(self.graph, "Normal", "the graph window to be restored")
        self.wait_active(self.graph, "the graph window to be active")

    def test_focus_on_ritorna(self):
        # Disegna leaves the focus on Ritorna, the window's one focus stop: Space and Enter
        # press it, and Tab keeps it there.
        for pressed, keys in enumerate((["space"], ["Tab", "Tab", "space"], ["Return"])):
            if pressed:
                self.s.disegna_by_mouse()
                self.wait_active(self.graph, "the graph window to be active")
                # Shown again, it stays where it was, and can be minimized.
                self.assert_designed_frames()
                self.wait_minimizable(self.graph, "the graph window to have its minimize action")
                self.wait_taskbar_entries("the task bar's entries after Disegna")
            self.x.key(*keys)
            wait_for(f"{'+'.join(keys)} to hide the graph window",
                     lambda: not self.x.is_viewable(self.graph))
            self.wait_active(self.main, "the main window to come back")

    def test_failure_while_plotting(self):
        # Every sample is 0: the plot fails after the graph window was brought to the front.
        self.disegna("6.4e-41", "1e21")
        box, caption = self.s.error_box()
        self.assertEqual(caption, APPLICATION_TITLE)
        self.assertEqual(self.x.icon_sizes(box), ICON_SIZES)
        self.assertIn(box, self.x.windows_in("-root", "_NET_CLIENT_LIST"))
        self.wait_active(box, "the error box to be active")
        self.assertTrue(self.x.is_viewable(self.graph))
        # Modal over both windows, which keep their look.
        self.assertIn("_NET_WM_STATE_MODAL", self.x.atoms_in(box, "_NET_WM_STATE"))
        stacking = self.x.windows_in("-root", "_NET_CLIENT_LIST_STACKING")
        self.assertGreater(stacking.index(box), stacking.index(self.graph))
        self.assertGreater(stacking.index(box), stacking.index(self.main))
        # Painted once the box is up: wait until it is.
        wait_for("Ritorna drawn with its black caption, not greyed",
                 self.ritorna_has_black_caption)
        self.screenshot("error-box")
        # Bringing the main window forward under the box leaves the box in front.
        self.select_main()
        self.wait_box_in_front(box, "the error box to stay in front")
        self.x.click(*centre(self.x.geometry(self.graph), RITORNA))
        # The copy is handled after the click: by then the click has had its (absent) effect.
        self.assertEqual(self.x.copied("ctrl+c"), "Invalid floating point operation.")
        self.assertTrue(self.x.is_viewable(self.graph), "Ritorna worked under the error box")
        self.assertTrue(self.x.is_viewable(box))
        self.x.key("Return")
        wait_for("the error box to close", lambda: not self.x.is_viewable(box))
        # The graph window was active when the box came: it is again.
        self.wait_active(self.graph, "the graph window to be active again")
        self.assertEqual(self.stacking(), [self.main, self.graph])

    def test_error_box_minimized(self):
        # Some desktops offer to minimize the error box whatever it asks. Minimized on its own,
        # it comes back in front as soon as a program window is activated: by a click on it, or
        # from the task bar when the desktop minimized the whole program with the box.
        self.s.ritorna(self.graph)
        self.disegna("1", "0")
        box = self.s.error_box()[0]
        self.wait_active(box, "the error box to be active")
        self.x.xdotool("windowminimize", str(box))
        # The desktop may refuse, or take the main window along; the program may bring the box
        # back at once, when the desktop hands the focus on to another of its windows.
        wait_steady("the desktop to handle the minimize",
                    lambda: (self.x.wm_state(box), self.x.wm_state(self.main)))
        if self.x.wm_state(self.main) == "Normal":
            self.s.click(EDIT1)
        else:
            self.x.xdotool("windowactivate", str(self.main))
        self.wait_box_in_front(box, "the error box to come back in front")
        self.screenshot("error-box-back")
        # Minimizing the main window hides the whole program, the box too; restoring it brings
        # the box back in front.
        self.x.xdotool("windowminimize", str(self.main))
        self.wait_state(self.main, "Iconic", "the main window to be minimized")
        if self.manager in DIALOG_NOT_MINIMIZABLE:
            self.wait_box_in_front(box, "the error box to stay, alone")
        else:
            wait_for("the error box to go with it", lambda: self.hidden(box))
        self.x.xdotool("windowactivate", str(self.main))
        self.wait_state(self.main, "Normal", "the main window to be restored")
        self.wait_box_in_front(box, "the error box to be back in front")
        self.assertEqual(self.x.copied("ctrl+c"), "Floating point division by zero.")
        self.x.key("Return")
        wait_for("the error box to close", lambda: not self.x.is_viewable(box))
        self.wait_active(self.main, "the main window to be active again")
        self.assert_designed_frames()

    def test_restored_under_error_box(self):
        # The error box over the main window, the graph window behind it; the program minimized
        # and restored: the box comes back in front with the keyboard, and no window is left
        # demanding attention, which the window manager gives a window it refused to activate or
        # shows behind the active one without the focus.
        self.disegna("1", "8")
        self.wait_active(self.graph, "the graph window to come to the front")
        self.click_to_activate(self.main, self.select_main)
        self.s.type_into(EDIT2, "0")
        self.s.disegna_by_mouse()
        box = self.s.error_box()[0]
        self.wait_active(box, "the error box to be active")
        self.assertTrue(self.x.is_viewable(self.graph))
        self.x.xdotool("windowminimize", str(self.main))
        self.wait_state(self.main, "Iconic", "the main window to be minimized")
        wait_for("the graph window to go with it", lambda: self.hidden(self.graph))
        self.x.xdotool("windowactivate", str(self.main))
        self.wait_state(self.main, "Normal", "the main window to be restored")
        wait_for("the graph window to be back", lambda: self.x.is_viewable(self.graph))
        self.wait_box_in_front(box, "the error box to be back in front")
        self.assert_no_attention_demanded("under the error box")
        self.x.key("Return")
        wait_for("the error box to close", lambda: not self.x.is_viewable(box))
        self.wait_active(self.main, "the main window to be active again")
        self.assert_no_attention_demanded("after the error box")

    def test_session_end(self):
        # Logging off takes the X server away: the program ends as normally as after Esci.
        self.x.server.terminate()
        self.assertEqual(self.program.wait(PATIENCE), 0)

