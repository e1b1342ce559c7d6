"""The real program under a window manager (openbox on a private Xvfb), given random keys, clicks,
pastes (huge, non-ASCII, with line breaks), resizes, minimizes and restores for a bounded time.
It must never end, never show two error boxes at once and stay responsive; afterwards L = 1,
p = 8 must still give 10.00 and 0.

The run is seeded and prints its seed; RISONANZA_MONKEY_SEED repeats a run, and
RISONANZA_MONKEY_SECONDS sets its length (default 60)."""

import os
import random
import sys
import time

from harness.case import EndToEndTest, path
from harness.layout import (APPLICATION_TITLE, DISEGNA, EDIT1, EDIT2, EDIT3, EDIT4, ESCI,
                            GRAPH_FRAME, GRAPH_TITLE, MAIN_FRAME, RITORNA, centre)
from harness.main_window import MainWindow
from harness.xsession import PATIENCE, XSession, wait_for, wait_steady

ARGUMENTS = {"program": path}
TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xwininfo", "xprop")

EDITS = (EDIT1, EDIT2, EDIT3, EDIT4)
# At least this big, the main window shows all its controls unscrolled.
MAIN_CLIENT = MAIN_FRAME[2:]
GRAPH_CLIENT = GRAPH_FRAME[2:]

# Keys that edit or press, never move the focus: Tab and the arrow keys (which move it between
# buttons) could bring it to Esci, where Space or Enter ends the program as designed; so could
# Alt with the window manager's menu.
KEYS = ["BackSpace", "Delete", "Return", "space", "Escape", "Home", "End", "ctrl+a", "ctrl+z",
        "ctrl+shift+z", "ctrl+x", "ctrl+c", "ctrl+v", "shift+Home", "shift+End", "Insert",
        "minus", "plus", "period", "comma", "e", "E", "0", "1", "5", "8", "9", "KP_Enter",
        "Menu"]
TYPED = "0123456789.,eE+- xzàèé€ΩЖ中文😀\u0661\u066b\u00a0"


def inside(point, rect, margin=0):
    x, y = point
    left, top, width, height = rect
    return (left - margin <= x < left + width + margin and
            top - margin <= y < top + height + margin)


class Monkey:
    def __init__(self, program, seed, test):
        """`program`: the driver of the program's main window, with places read once the window
        stands still."""
        self.program = program
        self.x = program.x
        self.process = program.process
        self.random = random.Random(seed)
        self.test = test
        self.main = program.window
        self.main_rect = self.x.geometry(self.main)
        self.actions = 0
        self.probes = []  # seconds each responsiveness probe took

    # --- what the program shows ----------------------------------------------------------------

    def viewable(self):
        """The program's shown windows as {id: title}."""
        return {w: t for w, t in self.x.windows(self.process.pid).items()
                if self.x.is_viewable(w)}

    def error_boxes(self, shown=None):
        """The shown dialogs captioned with the program's title (popups and menus may carry the
        title too, but they are no dialogs)."""
        return [w for w, t in self.program.dialogs(shown).items() if t == APPLICATION_TITLE]

    def check_invariants(self):
        code = self.process.poll()
        self.test.assertIsNone(code, f"the program ended with code {code} "
                                     f"after {self.actions} actions")
        boxes = self.error_boxes()
        self.test.assertLessEqual(len(boxes), 1, f"two error boxes at once: {boxes}")

    def main_full_size(self):
        return (self.main_rect[2] >= MAIN_CLIENT[0] and
                self.main_rect[3] >= MAIN_CLIENT[1])

    def allowed(self, point):
        """Whether a click there can never reach Esci or the main window's frame, even if the
        windows above it go away first."""
        left, top, width, height = self.main_rect
        frame = (left - 12, top - 40, width + 24, height + 52)
        if not inside(point, frame):
            return True
        if not self.main_full_size() or not inside(point, (left, top, width, height)):
            return False
        esci = (left + ESCI[0], top + ESCI[1], ESCI[2], ESCI[3])
        return not inside(point, esci, margin=8)

    def at(self, control):
        """The middle of a control of the main window where it was last seen."""
        return self.program.at(control, self.main_rect)

    # --- actions -------------------------------------------------------------------------------

    def click_somewhere(self):
        shown = self.viewable()
        if not shown:
            return
        window = self.random.choice(list(shown))
        left, top, width, height = self.x.geometry(window)
        if width < 1 or height < 1:
            return
        point = (left + self.random.randrange(width), top + self.random.randrange(height))
        if self.allowed(point):
            button = self.random.choice([1] * 8 + [2, 3])
            self.x.click(*point, button=button, passed_on=False)

    def close_menu(self):
        """Closes a menu a random click left open (the window manager's on the desktop, or a
        box's context menu), as a person presses Escape before going on: an open menu holds the
        pointer, and the click meant for the program would only close it, or land in it. A
        submenu closes before its menu."""
        for _ in range(3):
            if not self.x.pointer_held():
                return
            self.x.key("Escape")
            try:
                wait_for("the menu to close", lambda: not self.x.pointer_held(), timeout=5)
            except AssertionError:
                pass
        self.x.wait_pointer_free("an open menu to let go of the pointer")

    def click_edit(self):
        if not self.main_full_size():
            return False
        point = self.at(self.random.choice(EDITS))
        if not self.allowed(point):
            return False
        self.close_menu()
        self.x.click(*point)
        return True

    def keys(self):
        if self.click_edit():
            self.x.key(*self.random.choices(KEYS, k=self.random.randint(1, 6)))

    def type_text(self):
        if self.click_edit():
            text = "".join(self.random.choices(TYPED, k=self.random.randint(1, 12)))
            # xdotool would take a leading "-" for an option of its own.
            self.x.type(text if not text.startswith("-") else "0" + text)

    def paste(self):
        kind = self.random.randrange(4)
        if kind == 0:  # huge
            text = "".join(self.random.choices("0123456789", k=200_000))
        elif kind == 1:  # non-ASCII
            text = "".join(self.random.choices("àèéìòù€ΩЖ中文😀\u0661\u066b", k=40))
        elif kind == 2:  # line breaks
            text = "1\n8\r\n0,5\n" * self.random.randint(1, 50)
        else:  # a number, sometimes a valid one
            text = self.random.choice(["1", "8", "0", "1e4999", "-0", ".", "1.1e4932", "2,5"])
        self.x.set_clipboard(text)
        if self.click_edit():
            self.x.key("ctrl+v")

    def disegna(self):
        if self.main_full_size():
            self.close_menu()
            self.x.click(*self.at(DISEGNA))

    def resize(self):
        width = self.random.choice([1, 50, 200, 400, 763, 900, 1200, self.random.randint(1, 1270)])
        height = self.random.choice([1, 50, 200, 471, 600, self.random.randint(1, 1150)])
        window = self.main if self.random.random() < 0.8 else self.graph()
        if window is not None:
            self.x.run("xdotool", "windowsize", str(window), str(width), str(height),
                       check=False)
            self.settle()

    def minimize_restore(self):
        window = self.main if self.random.random() < 0.7 else self.graph()
        if window is None:
            return
        if self.random.random() < 0.5:
            self.x.run("xdotool", "windowminimize", str(window), check=False)
        else:
            self.x.run("xdotool", "windowactivate", str(window), check=False)
        self.settle()

    def graph(self):
        for window, title in self.x.windows(self.process.pid).items():
            if title == GRAPH_TITLE:
                return window
        return None

    def settle(self):
        """Waits a little for the window manager and the program to act on a change of size or
        state, then takes the main window's geometry as it now stands."""
        before = self.main_rect
        deadline = time.monotonic() + 1.0
        while time.monotonic() < deadline:
            self.main_rect = self.x.geometry(self.main)
            if self.main_rect != before:
                break
            time.sleep(0.05)

    def act(self):
        action = self.random.choices(
            [self.click_somewhere, self.keys, self.type_text, self.paste, self.disegna,
             self.resize, self.minimize_restore],
            weights=[30, 20, 10, 8, 12, 8, 6])[0]
        action()
        self.actions += 1

    def describe(self):
        """The program's windows, for the report of a failure."""
        lines = []
        for window, title in self.x.windows(self.process.pid).items():
            state = self.x.run("xprop", "-id", str(window), "_NET_WM_STATE", "WM_STATE",
                               "_NET_WM_WINDOW_TYPE", check=False).replace("\n", " ")
            info = self.x.info(window)
            lines.append(f"{window} {title!r} {info.get('Map State')} {info.get('Class')} "
                         f"{self.x.geometry(window)} {state}")
        return "\n".join(lines)

    # --- back to a known state -----------------------------------------------------------------

    def answer_error_boxes(self):
        # A menu the monkey opened may take the first Escape.
        deadline = time.monotonic() + PATIENCE
        while self.error_boxes():
            if time.monotonic() > deadline:
                raise AssertionError("an error box does not close\n" + self.describe())
            for box in self.error_boxes():
                self.x.run("xdotool", "windowactivate", str(box), check=False)
                self.x.key("Escape")
            time.sleep(0.5)

    def restore(self):
        """Every menu closed and every error box answered, the main window restored at its
        designed size and in front, the graph window hidden."""
        self.x.key("Escape", "Escape")
        self.answer_error_boxes()
        self.x.run("xdotool", "windowactivate", "--sync", str(self.main), check=False)
        self.x.run("xdotool", "windowsize", "--sync", str(self.main), *map(str, MAIN_CLIENT),
                   check=False)
        wait_for("the main window at its designed size",
                 lambda: self.x.is_viewable(self.main) and
                 tuple(self.x.geometry(self.main)[2:]) == MAIN_CLIENT)
        self.main_rect = self.steady_geometry(self.main)
        graph = self.graph()
        deadline = time.monotonic() + PATIENCE
        while graph is not None and self.x.is_viewable(graph):
            if time.monotonic() > deadline:
                raise AssertionError("Ritorna does not hide the graph window\n" +
                                     self.describe())
            # The monkey may have left it too small to show Ritorna.
            self.x.run("xdotool", "windowactivate", "--sync", str(graph), check=False)
            self.x.run("xdotool", "windowsize", "--sync", str(graph), *map(str, GRAPH_CLIENT),
                       check=False)
            self.x.click(*centre(self.x.geometry(graph), RITORNA))
            try:
                wait_for("Ritorna to hide the graph window",
                         lambda: not self.x.is_viewable(graph), timeout=10)
            except AssertionError:
                self.x.key("Escape")
        self.answer_error_boxes()
        self.x.run("xdotool", "windowactivate", "--sync", str(self.main), check=False)

    def steady_geometry(self, window):
        """The window's place and size once they have stopped changing: a window manager may
        still move a window it has just resized back onto the screen."""
        return wait_steady("the window to stand still", lambda: self.x.geometry(window))

    def set_edit(self, edit, text):
        self.program.type_into(edit, text)
        self.main_rect = self.x.geometry(self.main)

    def read_edit(self, edit):
        """The box's text, through the clipboard. A box may hold a huge paste, which the program
        lays out slowly on a loaded machine: the wait is generous."""
        text = self.program.read(edit, timeout=90)
        self.main_rect = self.x.geometry(self.main)
        return text

    def probe(self):
        """The program answers: a text typed into L comes back through the clipboard."""
        started = time.monotonic()
        try:
            self.restore()
            marker = str(self.random.randint(10, 99))
            self.set_edit(EDIT1, marker)
            self.test.assertEqual(self.read_edit(EDIT1), marker)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\n{self.describe()}") from None
        self.probes.append(time.monotonic() - started)


class MonkeyTest(EndToEndTest):
    def test_random_use(self):
        seed = int(os.environ.get("RISONANZA_MONKEY_SEED") or random.SystemRandom().randrange(2**32))
        seconds = float(os.environ.get("RISONANZA_MONKEY_SECONDS") or 60)
        print(f"monkey seed {seed} (repeat with RISONANZA_MONKEY_SEED={seed}), {seconds:g} s",
              file=sys.stderr, flush=True)
        # A report cut short keeps its last lines: the seed goes with the failure too.
        try:
            self.use_at_random(seed, seconds)
        except AssertionError as failure:
            raise AssertionError(f"{failure}\n(monkey seed {seed}: repeat with "
                                 f"RISONANZA_MONKEY_SEED={seed})") from None

    def use_at_random(self, seed, seconds):
        # Open until the test has ended: a failure's record shows the screen as the monkey left it.
        x = XSession()
        self.addCleanup(x.close)
        x.start_window_manager("openbox")
        program = MainWindow(x, self.arguments.program, steady=True)
        self.addCleanup(program.close)
        monkey = Monkey(program, seed, self)
        deadline = time.monotonic() + seconds
        next_probe = time.monotonic() + 10
        while time.monotonic() < deadline:
            monkey.act()
            monkey.check_invariants()
            if time.monotonic() >= next_probe:
                monkey.probe()
                monkey.check_invariants()
                next_probe = time.monotonic() + 10

        # Afterwards the program still computes: L = 1, p = 8 gives 10.00 and 0.
        monkey.restore()
        monkey.set_edit(EDIT1, "1")
        monkey.set_edit(EDIT2, "8")
        monkey.disegna()
        try:
            wait_for("the graph window", lambda: (lambda g: g and x.is_viewable(g))(
                monkey.graph()))
        except AssertionError as failure:
            raise AssertionError(f"{failure}\n{monkey.describe()}") from None
        monkey.restore()
        self.assertEqual(monkey.read_edit(EDIT3), "10.00")
        self.assertEqual(monkey.read_edit(EDIT4), "0")
        monkey.check_invariants()
        print(f"monkey seed {seed}: {monkey.actions} actions, {len(monkey.probes)} probes, "
              f"slowest probe {max(monkey.probes, default=0):.1f} s", file=sys.stderr)

