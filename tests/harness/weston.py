"""A private Wayland desktop: weston on a private Xvfb through weston's X11 backend, with the pixman
renderer. Unlike the headless backend, this gives weston a seat (keyboard, pointer, clipboard), so
input on the X display (harness.xtest) reaches the Wayland clients as real input; weston runs with --debug, so
weston-screenshooter can read its output and weston-debug its scene graph.

The desktop has no animations: weston's start-up fade lays a black surface over the whole output,
which takes the pointer until the fade has run its course. A test that clicked while it was there
clicked on nothing. It has no panel either: the panel's terminal launcher sits in the top left
corner, where the tests park the pointer, and a click there started a terminal over the program.
Clients start only once the shell shows its background and nothing lies over the windows.

The test harness's command runs a program on such a desktop and exits with its exit code:

    python3 -m harness --desktop weston PROGRAM [ARGUMENT ...]

The program finds WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the compositor, DISPLAY for the X
server beneath it (where input goes), and RISONANZA_WAYLAND_COMPOSITOR, "weston"."""

import os
import subprocess

from harness.compositor import Compositor
from harness.xsession import PATIENCE, XSession, wait_for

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


class Weston(Compositor):
    tools = ("weston", "weston-debug")

    def __init__(self, width=1600, height=1200):
        """Starts Xvfb and weston on it, and waits until weston answers its clients with its
        shell settled."""
        super().__init__("weston", SOCKET, XSession(width, height))
        try:
            config = os.path.join(self.x.env["XDG_RUNTIME_DIR"], "weston.ini")
            with open(config, "w") as out:
                out.write(CONFIG)
            self.start(["weston", "--backend=x11-backend.so", "--use-pixman", f"--config={config}",
                        f"--width={width}", f"--height={height}", f"--socket={SOCKET}", "--debug",
                        f"--log={self.log}", "--idle-time=0"], self.x.env)
            self.wait_ready()
            wait_for("weston's shell to show its background, with nothing over the windows",
                     self._settled, timeout=120)
            self.park_pointer()
        except BaseException:
            self.close()
            raise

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
