"""A private GNOME-like Wayland desktop: mutter as a Wayland compositor nested in an X window on a
private Xvfb, with a session bus and a HOME of its own. Input on the X display (harness.xtest)
reaches its clients as real input; its output is what that X window shows, in the top left corner
of the X screen, so screen and output coordinates agree.

As a command, runs a program on such a desktop and exits with its exit code:

    python3 -m harness.mutter_wayland PROGRAM [ARGUMENT ...]

The program finds WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the compositor, DISPLAY for the X
server beneath it, RISONANZA_WAYLAND_COMPOSITOR, "mutter", and RISONANZA_WAYLAND_OUTPUT_WINDOW,
the X window that shows the output (the Wayland test takes its screenshots there)."""

import os
import re
import subprocess
import sys

from harness.xsession import PATIENCE, XSession, die_with_parent, require_tools, wait_for
from harness.xtest import Pointer

SOCKET = "wayland-risonanza-mutter"


class MutterWayland:
    def __init__(self, width=1400, height=1100):
        """Starts Xvfb and mutter nested on it, and waits until mutter answers its clients."""
        self.x = XSession(width, height)
        try:
            self.x.start_session_bus()
            home = os.path.join(self.x.tmp.name, "home")
            os.makedirs(home)
            runtime = self.x.env["XDG_RUNTIME_DIR"]
            self.log = os.path.join(runtime, "mutter.log")
            environment = dict(self.x.env, HOME=home,
                               XDG_CONFIG_HOME=os.path.join(home, ".config"),
                               XDG_CACHE_HOME=os.path.join(home, ".cache"),
                               MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{width}x{height}")
            with open(self.log, "w") as log:
                self.mutter = subprocess.Popen(
                    ["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={SOCKET}",
                     "--sm-disable"],
                    env=environment, stdout=log, stderr=subprocess.STDOUT,
                    preexec_fn=die_with_parent)
            self.env = dict(environment, WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland",
                            RISONANZA_WAYLAND_COMPOSITOR="mutter")
            wait_for("mutter to answer its clients", self._answers, timeout=120)
            self.env["RISONANZA_WAYLAND_OUTPUT_WINDOW"] = wait_for(
                "mutter's output window", self._output_window)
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
        if self.mutter.poll() is not None:
            raise AssertionError(f"mutter ended with code {self.mutter.returncode} at start-up:\n"
                                 + self.log_text())
        if not os.path.exists(os.path.join(self.env["XDG_RUNTIME_DIR"], SOCKET)):
            return False
        return subprocess.run(["weston-info"], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=PATIENCE).returncode == 0

    def _output_window(self):
        tree = self.x.run("xwininfo", "-root", "-children")
        found = re.search(r"^\s+(0x[0-9a-f]+) .*\+0\+0\s+\+0\+0$", tree, re.M)
        return found and found.group(1)

    def log_text(self):
        try:
            with open(self.log, errors="replace") as log:
                return log.read()
        except OSError:
            return ""

    def close(self):
        mutter = getattr(self, "mutter", None)
        if mutter is not None and mutter.poll() is None:
            mutter.terminate()
            try:
                mutter.wait(10)
            except subprocess.TimeoutExpired:
                mutter.kill()
                mutter.wait()
        self.x.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    require_tools("Xvfb", "mutter", "weston-info", "xwininfo")
    with MutterWayland() as desktop:
        code = subprocess.run(sys.argv[1:], env=desktop.env, preexec_fn=die_with_parent).returncode
        if code != 0:
            print(f"--- mutter's log ---\n{desktop.log_text()}", file=sys.stderr)
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
