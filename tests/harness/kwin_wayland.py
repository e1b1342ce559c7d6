"""A private KDE-like Wayland desktop: kwin_wayland nested in an X window on a private Xvfb, with a
session bus, a HOME of its own and Breeze frames, drawn by the compositor around its clients'
windows. Input on the X display (harness.xtest) reaches its clients as real input; its output is
what that X window shows, in the top left corner of the X screen, so screen and output
coordinates agree.

kwin renders with QPainter, as weston does with pixman, and runs no effect: on OpenGL its default
effects would scale windows in as they open and dim the window under a dialog, and either would
change the windows' pictures while a test looks for them. Clients start once kwin says on the
session bus that it composites so.

The test harness's command runs a program on such a desktop and exits with its exit code:

    python3 -m harness --desktop kwin_wayland PROGRAM [ARGUMENT ...]

The program finds WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the compositor, DISPLAY for the X
server beneath it, RISONANZA_WAYLAND_COMPOSITOR, "kwin", and RISONANZA_WAYLAND_OUTPUT_WINDOW, the
X window that shows the output (the Wayland test takes its screenshots there)."""

import os
import shutil
import subprocess

from harness.compositor import Compositor
from harness.xsession import PATIENCE, XSession, wait_for

SOCKET = "wayland-risonanza-kwin"

# kwin's own settings, instead of the user's: Breeze frames; none of the effects that load on
# QPainter (they would only react to what the tests never do, but each is one more thing that may
# draw over the windows); animations, should any run, over at once.
KWINRC = """\
[org.kde.kdecoration2]
library=org.kde.breeze
theme=Breeze

[Plugins]
highlightwindowEnabled=false
kscreenEnabled=false
outputlocatorEnabled=false
screenedgeEnabled=false
zoomEnabled=false
"""

KDEGLOBALS = """\
[KDE]
AnimationDurationFactor=0
"""


class KwinWayland(Compositor):
    tools = ("kwin_wayland", "xwininfo", "dbus-send")

    def __init__(self, width=1400, height=1100):
        """Starts Xvfb and kwin_wayland nested on it, and waits until kwin answers its clients
        with its compositing settled."""
        super().__init__("kwin", SOCKET, XSession(width, height))
        try:
            self.x.start_session_bus()
            config = self.x.use_private_home()
            for name, text in (("kwinrc", KWINRC), ("kdeglobals", KDEGLOBALS)):
                with open(os.path.join(config, name), "w") as out:
                    out.write(text)
            # The packaged binary carries a file capability (cap_sys_resource), which a container
            # may refuse to grant: exec then fails with "Operation not permitted". A plain copy
            # runs without it. It still finds its plugins: Qt looks beside the binary first, then
            # in its own plugin folder.
            kwin = os.path.join(self.x.tmp.name, "kwin_wayland")
            shutil.copy(shutil.which("kwin_wayland"), kwin)
            environment = dict(self.x.env, KWIN_COMPOSE="Q")
            self.start([kwin, "--x11-display", self.x.env["DISPLAY"], "--socket", SOCKET,
                        "--width", str(width), "--height", str(height), "--no-lockscreen",
                        "--no-global-shortcuts", "--no-kactivities"], environment,
                       log_to_output=True)
            self.wait_ready()
            wait_for("kwin to composite with QPainter and no effect", self._settled,
                     timeout=120)
            # kwin's, in the top left corner of the screen: "KDE Wayland Compositor
            # (wayland-risonanza-kwin) - ..." on KDE 5 (Debian 12), without the socket on KDE 6.
            self.use_output_window(
                r'^\s+(0x[0-9a-f]+) "KDE Wayland Compositor[^"]*".*\+0\+0\s+\+0\+0$')
        except BaseException:
            self.close()
            raise

    def _property(self, path, interface, name):
        """A property of kwin's D-Bus object `path`, as dbus-send prints it; None until kwin
        is on the bus."""
        result = subprocess.run(
            ["dbus-send", "--session", "--dest=org.kde.KWin", "--print-reply=literal", path,
             "org.freedesktop.DBus.Properties.Get", f"string:{interface}", f"string:{name}"],
            env=self.env, capture_output=True, timeout=PATIENCE)
        return result.stdout.decode().split() if result.returncode == 0 else None

    def _settled(self):
        compositing = "org.kde.kwin.Compositing"
        return (self._property("/Compositor", compositing, "active") == ["variant", "boolean",
                                                                          "true"]
                and self._property("/Compositor", compositing, "compositingType") == [
                    "variant", "qpainter"]
                and self._property("/Effects", "org.kde.kwin.Effects", "loadedEffects") == [
                    "variant", "array", "[", "]"])
