"""A private Wayland desktop: weston on a private Xvfb through weston's X11 backend, with the pixman
renderer. Unlike the headless backend, this gives weston a seat (keyboard, pointer, clipboard), so
input on the X display (harness.xtest) reaches the Wayland clients as real input; weston runs with --debug, so
weston-screenshooter can read its output and weston-debug its scene graph.

The desktop has no animations: weston's start-up fade lays a black surface over the whole output,
which takes the pointer until the fade has run its course. A test that clicked while it was there
clicked on nothing. It has no panel either: the panel's terminal launcher sits in the top left
corner, where the tests park the pointer, and a click there started a terminal over the program.
Clients start only once the shell shows its background and nothing lies over the windows.

As a command, runs a program on such a desktop and exits with its exit code:

    python3 -m harness.weston PROGRAM [ARGUMENT ...]

The program finds WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the compositor, DISPLAY for the X
server beneath it (where input goes), and RISONANZA_WAYLAND_COMPOSITOR, "weston"."""

import os
import subprocess
import sys

from harness.xsession import PATIENCE, XSession, die_with_parent, require_tools, wait_for
from harness.xtest import Pointer

SOCKET = "wayland-risonanza"

# weston's own settings, instead of the user's: no panel, whose terminal launcher sits where a test
# parks the pointer (top left); no animation when windows open, close or take the focus, and none at
# start-up; the screen never blanks.
CONFIG = """\
[core]
idle-time=0

[shell]
panel-position=none
startup-animation=none
animation=none
close-animation=none
focus-animation=none
"""


class Weston:
    def __init__(self, width=1600, height=1200):
        """Starts Xvfb and weston on it, and waits until weston answers its clients."""
        self.x = XSession(width, height)
        try:
            runtime = self.x.env["XDG_RUNTIME_DIR"]
            self.log = os.path.join(runtime, "weston.log")
            config = os.path.join(runtime, "weston.ini")
            with open(config, "w") as out:
                out.write(CONFIG)
            self.weston = subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", f"--config={config}",
                 f"--width={width}", f"--height={height}", f"--socket={SOCKET}", "--debug",
                 f"--log={self.log}", "--idle-time=0"],
                env=self.x.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=die_with_parent)
            # For its clients: the compositor, and the X display beneath it for input.
            self.env = dict(self.x.env, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                            RISONANZA_WAYLAND_COMPOSITOR="weston")
            wait_for("weston to answer its clients", self._answers, timeout=120)
            wait_for("weston's shell to show its background, with nothing over the windows",
                     self._settled, timeout=120)
            # The pointer starts in the middle of the screen, where a window may open: its cursor
            # would be part of that window's picture on the output.
            pointer = Pointer(self.env["DISPLAY"])
            try:
                pointer.move(0, 0)
                pointer.sync()
            finally:
                pointer.close()
        except BaseException:
            self.close()
            raise

    def _answers(self):
        if self.weston.poll() is not None:
            raise AssertionError(f"weston ended with code {self.weston.returncode} at start-up:\n"
                                 + self.log_text())
        if not os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)):
            return False
        return subprocess.run(["weston-info"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=PATIENCE).returncode == 0

    def scene_graph(self):
        """weston's own account of what it shows, layer by layer from the top."""
        return subprocess.run(["weston-debug", "scene-graph"], env=self.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              timeout=PATIENCE).stdout.decode(errors="replace")

    def _settled(self):
        scene = self.scene_graph()
        # The topmost layer, where a fade or a lock screen would lie over everything, is empty.
        over_all = [layer for layer in scene.split("\nLayer ") if "(pos 0xffffffff)" in layer]
        nothing_over = all("[no views]" in layer for layer in over_all)
        return nothing_over and "background for output" in scene

    def log_text(self):
        try:
            with open(self.log, errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def close(self):
        weston = getattr(self, "weston", None)
        if weston is not None and weston.poll() is None:
            weston.terminate()
            try:
                weston.wait(10)
            except subprocess.TimeoutExpired:
                weston.kill()
                weston.wait()
        self.x.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    require_tools("Xvfb", "weston", "weston-info", "weston-debug")
    with Weston() as desktop:
        code = subprocess.run(sys.argv[1:], env=desktop.env, preexec_fn=die_with_parent).returncode
        if code != 0:
            print(f"--- weston's log ---\n{desktop.log_text()}", file=sys.stderr)
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
