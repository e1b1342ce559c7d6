"""The Italian locale, compiled into a directory of our own: the program reads and writes numbers
with a decimal comma under it, and the machine need not have it installed."""

import os
import subprocess
import tempfile


class ItalianLocale:
    """Starts compiling it_IT.UTF-8 at once, since that takes seconds; `environment()` waits for
    it and gives the variables that put a program under it."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="risonanza-locale-")
        self.localedef = subprocess.Popen(
            ["localedef", "-i", "it_IT", "-f", "UTF-8",
             os.path.join(self.folder.name, "it_IT.UTF-8")],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def environment(self):
        _, errors = self.localedef.communicate()
        if self.localedef.returncode != 0:
            raise AssertionError("localedef failed: " + errors.decode())
        return {"LOCPATH": self.folder.name, "LC_ALL": "", "LANG": "C.UTF-8",
                "LC_NUMERIC": "it_IT.UTF-8"}

    def close(self):
        if self.localedef.poll() is None:
            self.localedef.kill()
        self.localedef.wait()
        self.localedef.stderr.close()
        self.folder.cleanup()
