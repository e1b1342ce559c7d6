"""What the private Wayland desktops (harness.weston, harness.mutter_wayland,
harness.kwin_wayland) share: a compositor on a private Xvfb, its log, the wait until it answers its
clients, the pointer parked out of the windows' pictures, and ending it. python3 -m harness
--desktop runs a program on one."""

import os
import re
import subprocess

from harness.xsession import PATIENCE, die_with_parent, stop_process, wait_for
from harness.xtest import Pointer


class Compositor:
    """A subclass starts `self.process` with `self.start`, then calls `self.wait_ready`, and
    names in `tools` the programs it needs beside Xvfb and wayland-info."""

    tools = ()

    def __init__(self, name, socket, x):
        """`name`: the compositor as the Wayland test knows it; `socket`: its Wayland socket in
        the X session's runtime folder; `x`: the XSession it runs on, which it ends with it."""
        self.name = name
        self.socket = socket
        self.x = x
        self.process = None
        self.log = os.path.join(x.env["XDG_RUNTIME_DIR"], f"{name}.log")
        x.outputs.append((f"{name}-log", self.log))

    def start(self, command, environment, log_to_output=False):
        """Starts the compositor with `environment`, logging to self.log through its standard
        output when `log_to_output` (else it writes the log itself); its clients get the same
        environment with the compositor named."""
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                command, env=environment, stdout=log if log_to_output else subprocess.DEVNULL,
                stderr=subprocess.STDOUT if log_to_output else subprocess.DEVNULL,
                preexec_fn=die_with_parent)
        # For its clients: the compositor, and the X display beneath it for input.
        self.env = dict(environment, WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland",
                        RISONANZA_WAYLAND_COMPOSITOR=self.name)

    def wait_ready(self):
        wait_for(f"{self.name} to answer its clients", self._answers, timeout=120)

    def use_output_window(self, line):
        """For a compositor nested in an X window: waits for that window, the first in
        `xwininfo -root -children` whose line matches `line` (the window's id in its first
        group), names it to the clients in RISONANZA_WAYLAND_OUTPUT_WINDOW, and parks the
        pointer."""
        def found():
            tree = self.x.run("xwininfo", "-root", "-children")
            match = re.search(line, tree, re.M)
            return match and match.group(1)
        self.env["RISONANZA_WAYLAND_OUTPUT_WINDOW"] = wait_for(
            f"{self.name}'s output window", found)
        self.park_pointer()

    def park_pointer(self):
        """The pointer starts in the middle of the screen, where a window may open: its cursor
        would be part of that window's picture on the output. It goes to the top left corner."""
        pointer = Pointer(self.env["DISPLAY"])
        try:
            pointer.move(0, 0)
            pointer.sync()
        finally:
            pointer.close()

    def _answers(self):
        if self.process.poll() is not None:
            raise AssertionError(f"{self.name} ended with code {self.process.returncode} at "
                                 f"start-up:\n" + self.log_text())
        if not os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], self.socket)):
            return False
        return subprocess.run(["wayland-info"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=PATIENCE).returncode == 0

    def log_text(self):
        try:
            with open(self.log, errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def close(self):
        if self.process is not None:
            stop_process(self.process, 10)
        self.x.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
