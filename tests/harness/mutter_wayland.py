"""A private GNOME-like Wayland desktop: mutter as a Wayland compositor nested in an X window on a
private Xvfb, with a session bus and a HOME of its own. Input on the X display (harness.xtest)
reaches its clients as real input; its output is what that X window shows, in the top left corner
of the X screen, so screen and output coordinates agree.

The test harness's command runs a program on such a desktop and exits with its exit code:

    python3 -m harness --desktop mutter_wayland PROGRAM [ARGUMENT ...]

The program finds WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the compositor, DISPLAY for the X
server beneath it, RISONANZA_WAYLAND_COMPOSITOR, "mutter", and RISONANZA_WAYLAND_OUTPUT_WINDOW,
the X window that shows the output (the Wayland test takes its screenshots there)."""

import os

from harness.compositor import Compositor
from harness.xsession import XSession

SOCKET = "wayland-risonanza-mutter"


class MutterWayland(Compositor):
    tools = ("mutter", "xwininfo")

    def __init__(self, width=1400, height=1100):
        """Starts Xvfb and mutter nested on it, and waits until mutter answers its clients."""
        super().__init__("mutter", SOCKET, XSession(width, height))
        try:
            self.x.start_session_bus()
            config = self.x.use_private_home()
            # mutter 47 and later (Debian 13) place every new window in the middle of the
            # output, where the graph window, the larger, would hide the whole main window, which
            # the test clicks: it places them as mutter 43 (Debian 12) does, through its setting
            # in a key file of this session's own.
            settings = os.path.join(config, "glib-2.0", "settings")
            os.makedirs(settings, exist_ok=True)
            with open(os.path.join(settings, "keyfile"), "w") as keyfile:
                keyfile.write("[org/gnome/mutter]\ncenter-new-windows=false\n")
            environment = dict(self.x.env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{width}x{height}",
                               GSETTINGS_BACKEND="keyfile")
            self.start(["mutter", "--nested", "--wayland", "--no-x11",
                        f"--wayland-display={SOCKET}", "--sm-disable"], environment,
                       log_to_output=True)
            self.wait_ready()
            # The one window in the top left corner.
            self.use_output_window(r"^\s+(0x[0-9a-f]+) .*\+0\+0\s+\+0\+0$")
        except BaseException:
            self.close()
            raise
