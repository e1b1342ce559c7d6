"""The Windows program run under Wine on a private X server with a window manager, used as a
person uses it (xdotool) and read with winread.exe in the same Wine prefix: the controls' texts
and visibility, the error box, which window is active. Its controls are clicked at their places
as designed (harness.layout's rectangles, EDIT1) and read by their ids (ControlId.EDIT1).
Standard library only."""

import enum
import os
import subprocess
import time

from harness.layout import (DESIGN, DISEGNA, EDIT1, EDIT2, ESCI, GRAPH_IDS, GRAPH_TITLE, MAIN_IDS,
                            MAIN_TITLE, RITORNA)
from harness.xsession import wait_for

# The main window's controls' ids by their designed rectangles.
_ID_AT = {tuple(control["rect"]): control["id"] for control in DESIGN["Form1"]["controls"]}
ERROR_BOX_CLASS = "#32770"


# The controls' ids as the design gives them, which winread reports.
ControlId = enum.IntEnum("ControlId", {
    "EDIT1": MAIN_IDS["Edit1"], "EDIT2": MAIN_IDS["Edit2"], "DISEGNA": MAIN_IDS["Button1"],
    "ESCI": MAIN_IDS["Button2"], "EDIT3": MAIN_IDS["Edit3"], "EDIT4": MAIN_IDS["Edit4"],
    "RITORNA": GRAPH_IDS["Button1"],  # in the graph window
})


def unescape(text):
    out, i = [], 0
    while i < len(text):
        if text[i] == "\\" and i + 1 < len(text):
            out.append({"n": "\n", "r": "\r", "\\": "\\"}.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def fields(words):
    return dict(w.split("=", 1) for w in words if "=" in w)


class Control:
    def __init__(self, line):
        # control ID HANDLE class=C visible=V text=T, the text last since it may hold blanks
        head, _, text = line.partition(" text=")
        words = head.split()
        self.id = int(words[1])
        self.handle = words[2]
        info = fields(words[3:])
        self.kind = info["class"]
        self.visible = info["visible"] == "1"
        self.text = unescape(text)


class WindowState:
    """One reading of a top-level window by winread."""

    def __init__(self, output):
        self.controls = {}
        self.all_controls = []
        for line in output.splitlines():
            kind, _, rest = line.partition(" ")
            if kind == "window":
                words = rest.split()
                self.handle = words[0]
                info = fields(words[1:])
                self.kind = info["class"]
                self.visible = info["visible"] == "1"
                self.iconic = info["iconic"] == "1"
                self.enabled = info["enabled"] == "1"
            elif kind == "frame":
                self.frame = tuple(int(v) for v in rest.split())
            elif kind == "client":
                self.client = tuple(int(v) for v in rest.split())
            elif kind == "thread":
                info = fields(rest.split())
                self.active = info["active"]
                # The window that Wine gives the keys to, whichever of its X windows has the
                # X focus.
                self.foreground = info["foreground"]
                self.focus_id = int(info["focusid"])
            elif kind == "control":
                control = Control(line)
                self.controls[control.id] = control
                self.all_controls.append(control)

    def text(self, control_id):
        return self.controls[control_id].text

    def shown(self, control_id):
        return self.controls[control_id].visible


class WineProgram:
    """One run of a Windows program in `prefix` on the X session `x`."""

    def __init__(self, x, prefix, exe, winread, extra_env=None):
        self.x = x
        self.prefix = prefix
        self.winread = winread
        env = dict(prefix.env)
        env.update(extra_env or {})
        self.env = env
        self.started = time.monotonic()
        # Its output to a file (XSession.launch), not a pipe: Wine's own processes inherit it and
        # outlive the program.
        self.process = x.launch(prefix.command(exe), env, name=os.path.basename(exe))
        self.main_x = self.x_window(MAIN_TITLE, timeout=120)
        # From the launch to the main window on the screen.
        self.startup_seconds = time.monotonic() - self.started

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # Its windows go once the wineserver has noticed; the next run must not find them.
        wait_for("the program's windows to go", lambda: not self.x_windows(MAIN_TITLE))

    # --- reading ------------------------------------------------------------------------------

    def read(self, caption, kind=None):
        """The window captioned `caption` (and of class `kind`) as winread sees it, or None."""
        args = [caption] + ([kind] if kind else [])
        code, output = self.prefix.run(self.winread, *args, env=self.env, timeout=60)
        return WindowState(output.decode("utf-8")) if code == 0 else None

    def main(self):
        return self.read_kept(MAIN_TITLE)

    def graph(self):
        return self.read_kept(GRAPH_TITLE)

    def read_kept(self, caption):
        """A window the program keeps from start to end (shown or hidden), as winread sees it.
        A run of winread under Wine can fail now and then: it is read again until it succeeds."""
        return wait_for(f"winread to read the window {caption!r}", lambda: self.read(caption),
                        interval=0.1)

    def wait_main(self, what, predicate, timeout=30):
        """Reads the main window until `predicate` holds for it; returns that reading."""
        return wait_for(what, lambda: (lambda s: s if s and predicate(s) else None)(self.main()),
                        timeout, interval=0.1)

    def wait_graph(self, what, predicate, timeout=30):
        return wait_for(what, lambda: (lambda s: s if s and predicate(s) else None)(self.graph()),
                        timeout, interval=0.1)

    def x_windows(self, title, shown=True, own=True):
        """The program's X windows named `title` (Wine marks them with the process's id), shown
        ones only unless `shown` is false; with `own` false, any program's."""
        # A window that goes while xdotool looks makes it fail: that counts as not found.
        ids = self.x.run("xdotool", "search", "--all", *(["--onlyvisible"] if shown else []),
                         *(["--pid", str(self.process.pid)] if own else []),
                         "--name", f"^{title}$", check=False).split()
        return [int(i) for i in ids if i.isdigit()]

    def x_window(self, title, timeout=30):
        """The program's shown X window named `title`."""
        return wait_for(f"a shown X window named {title!r}",
                        lambda: (self.x_windows(title) or [None])[0], timeout)

    # --- the hands ----------------------------------------------------------------------------

    def click_control(self, state, rect):
        """Clicks the middle of the control at `rect` (left, top, width, height, as designed) in
        the window read as `state`."""
        cx, cy = state.client[:2]
        left, top, width, height = rect
        self.x.click(cx + left + width // 2, cy + top + height // 2)

    def type_into(self, rect, text):
        """Clicks the main window's box at `rect`, empties it and types `text`. The box is emptied
        with End and as many BackSpaces as it holds characters: under Wine, Ctrl+A now and then
        selected nothing, and a character was left."""
        state = self.main()
        self.click_control(state, rect)
        self.x.key("End", *["BackSpace"] * len(state.text(_ID_AT[rect])))
        if text:
            self.x.type(text)

    def clipboard(self):
        """The clipboard's text as the program sees it, or None."""
        code, output = self.prefix.run(self.winread, "clipboard", env=self.env, timeout=60)
        kind, _, held = output.decode("utf-8").rstrip("\n").partition(" ")
        return unescape(held) if code == 0 and kind == "clipboard" else None

    def clipboard_holds(self, text):
        """Whether the clipboard, as the program sees it, holds `text`. Wine's clipboard follows
        X's only once Wine has taken X's in, a moment after another X program copied; line breaks
        are compared without their carriage returns, which Wine adds as it takes a text in."""
        held = self.clipboard()
        return held is not None and held.replace("\r", "") == text.replace("\r", "")

    def copied(self, *keys):
        """Presses `keys` (a copy) and returns what the program put on the clipboard. The text it
        replaces is put there from inside Wine: through X's clipboard, Wine now and then took
        X's text in after the copy, or a transfer between the two hung."""
        sentinel = f"<nothing copied {time.monotonic_ns()}>"
        code, _ = self.prefix.run(self.winread, "clipboard", sentinel, env=self.env, timeout=60)
        if code != 0:
            raise AssertionError("winread could not put a text on the clipboard")
        self.x.key(*keys)
        return wait_for(f"{'+'.join(keys)} to copy", lambda: (
            lambda held: [held] if held is not None and held != sentinel else None)(
            self.clipboard()))[0]

    def error_box(self, caption, timeout=30):
        """Waits for the error box captioned `caption`; returns its reading."""
        return wait_for("an error box", lambda: (lambda s: s if s and s.visible else None)(
            self.read(caption, ERROR_BOX_CLASS)), timeout, interval=0.1)

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s")

    # --- the user's steps ---------------------------------------------------------------------

    def disegna(self, L, p, by_keyboard=False):
        """Types L and p and presses Disegna, with the mouse or from the keyboard."""
        self.type_into(EDIT1, L)
        self.type_into(EDIT2, p)
        if by_keyboard:
            # From p, Tab reaches Disegna, and Enter presses a focused button.
            self.click_control(self.main(), EDIT2)
            self.x.key("Tab", "Return")
        else:
            self.click_control(self.main(), DISEGNA)

    def results(self):
        """Waits for both result boxes to show; returns (amplitude, phase)."""
        state = self.wait_main("both result boxes to show",
                               lambda s: s.shown(ControlId.EDIT3) and s.shown(ControlId.EDIT4))
        return state.text(ControlId.EDIT3), state.text(ControlId.EDIT4)

    def graph_in_front(self):
        """Waits for the graph window to show in front; returns its reading and its X window."""
        graph = self.wait_graph("the graph window to show in front",
                                lambda s: s.visible and s.active == s.handle)
        return graph, self.x_window(GRAPH_TITLE)

    def ritorna(self):
        """Clicks Ritorna; waits for the graph window to hide and the main window to be active."""
        self.click_control(self.graph(), RITORNA)
        self.wait_graph("Ritorna to hide the graph window", lambda s: not s.visible)
        self.wait_main("the main window to be active again", lambda s: s.active == s.handle)

    def click_main_window(self):
        """Clicks the main window's client area where the graph window does not cover it: the
        graph window stands in front of nearly all of it."""
        cx, cy, cw, ch = self.main().client
        x, y = cx + 2, cy + 2
        if self.graph().visible:
            gx, gy, gw, gh = self.x.frame(self.x_window(GRAPH_TITLE))
            x, y = gx + gw + 1, cy + ch // 2
            if x >= cx + cw:
                raise AssertionError("no part of the main window to click")
        self.x.click(x, y)

    def esci(self):
        """Brings the main window forward with a click and presses Esci; returns the program's
        exit code."""
        self.click_main_window()
        self.wait_main("the main window to be active", lambda s: s.active == s.handle)
        self.click_control(self.main(), ESCI)
        return self.wait_exit()

    def close_box(self, window):
        """Clicks the close box at the right end of the X window `window`'s title bar, which
        openbox draws."""
        left, right, top, _ = self.x.numbers_in(window, "_NET_FRAME_EXTENTS")
        fx, fy, fw, _ = self.x.frame(window)
        self.x.click(fx + fw - right - 9, fy + top // 2)
