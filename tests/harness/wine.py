"""A private Wine prefix for the Windows program's tests: made once in the build folder, quietly
(it asks to install nothing), and the way to run a Windows program in it. Standard library only."""

import os
import shutil
import subprocess
import tempfile


def wine_loader():
    """The 64-bit loader: `wine64` on the PATH, or where Debian keeps it."""
    for candidate in (shutil.which("wine64"), "/usr/lib/wine/wine64"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise AssertionError("wine64 not found (Debian: apt-get install wine wine64)")


def wineserver():
    for candidate in (shutil.which("wineserver"), "/usr/lib/wine/wineserver"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    raise AssertionError("wineserver not found (Debian: apt-get install wine)")


def _section(registry, key):
    """The lines of one key of a Wine registry file (user.reg), as text."""
    heading = "[" + key.replace("\\", "\\\\") + "]"
    lines = registry.splitlines()
    for number, line in enumerate(lines):
        if line.startswith(heading):
            rest = lines[number + 1:]
            end = next((i for i, text in enumerate(rest) if text.startswith("[")), len(rest))
            return "\n".join(rest[:end])
    return ""


class WinePrefix:
    """The prefix in `folder`, made on first use. Its environment keeps Wine from offering to
    install Mono and Gecko, and from printing its debug channels."""

    def __init__(self, folder, base_env=None):
        self.folder = os.path.abspath(folder)
        self.loader = wine_loader()
        self.server = wineserver()
        self.env = dict(base_env if base_env is not None else os.environ)
        self.env.update(WINEPREFIX=self.folder, WINEDLLOVERRIDES="mscoree,mshtml=",
                        WINEDEBUG="-all", WINEARCH="win64")

    def ensure(self, timeout=600):
        """Makes the prefix if it is not there yet, with the settings below, and waits for Wine
        to finish with it: a wineserver still running from an earlier session would give this
        session's programs that session's display."""
        self.wait_idle(timeout)
        env = dict(self.env)
        env.pop("DISPLAY", None)  # no window of wineboot's on anyone's screen
        if not os.path.exists(os.path.join(self.folder, "system.reg")):
            os.makedirs(self.folder, exist_ok=True)
            subprocess.run([self.loader, "wineboot", "-i"], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=timeout, check=True)
            self.wait_idle(timeout)
            if not os.path.exists(os.path.join(self.folder, "system.reg")):
                raise AssertionError(f"wineboot made no prefix in {self.folder}")
        with open(os.path.join(self.folder, "user.reg"), encoding="utf-8", errors="replace") as f:
            settings = f.read()
        if '"UseTakeFocus"="N"' not in settings:
            # Wine answers the window manager's WM_TAKE_FOCUS with its own idea of the active
            # window, and under openbox the two then disagree now and then: the X focus stays
            # on a window the program has hidden, or off the error box that the program made
            # active, and keys go nowhere. Without the protocol, activation follows the
            # program's calls, as on Windows.
            self.set(r"HKCU\Software\Wine\X11 Driver", "UseTakeFocus", "N", timeout=timeout)
        if '"LogPixels"=dword:%08x' % 96 not in _section(settings, r"Control Panel\Desktop"):
            # The screen at 100 %, also after a test that scaled it ended before it could say so.
            self.set_dpi(96, timeout=timeout)

    def set_dpi(self, dpi, timeout=120):
        """The screen's density for the programs started from now on, in dots per inch."""
        self.set(r"HKCU\Control Panel\Desktop", "LogPixels", str(dpi), kind="REG_DWORD",
                 timeout=timeout)

    def set(self, key, name, value, kind="REG_SZ", timeout=120):
        """Writes one value into the prefix's registry."""
        env = dict(self.env)
        env.pop("DISPLAY", None)
        subprocess.run([self.loader, "reg", "add", key, "/v", name, "/t", kind, "/d", value, "/f"],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=timeout, check=True)
        self.wait_idle(timeout)

    def wait_idle(self, timeout=120):
        """Waits until the prefix's wineserver has ended, that is every Wine process in it."""
        subprocess.run([self.server, "-w"], env=self.env, timeout=timeout, check=False)

    def shut_down(self):
        """Ends every Wine process of the prefix (the tests' own: the prefix is private)."""
        subprocess.run([self.server, "-k"], env=self.env, timeout=60, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def command(self, program, *args):
        return [self.loader, program, *args]

    def run(self, program, *args, env=None, timeout=300):
        """Runs a console program to its end; returns its exit code and its output as bytes.
        The output goes through a file, not a pipe: Wine's own processes, which the first program
        of a session starts and which outlive it, inherit a pipe and would keep it open."""
        with tempfile.TemporaryFile() as output:
            code = subprocess.run(self.command(program, *args), env=env or self.env,
                                  stdout=output, stderr=subprocess.DEVNULL,
                                  timeout=timeout).returncode
            output.seek(0)
            return code, output.read()
