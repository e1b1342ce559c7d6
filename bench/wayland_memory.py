#!/usr/bin/env python3
"""Resident memory of a program on Wayland: starts a private weston (the tests' own, pixman
renderer), runs the program on it for 4 seconds, and prints VmRSS, VmHWM, the proportional and
private totals, and the part that Mesa's EGL stack (with llvmpipe's LLVM) takes.

Usage: PYTHONPATH=tests wayland_memory.py PROGRAM [VARIABLE=VALUE ...]"""

import collections
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
from harness.weston import Weston  # noqa: E402
from harness.xsession import die_with_parent, require_tools  # noqa: E402

MESA_PARTS = ("LLVM", "/dri/", "libz3", "EGL", "GLdispatch", "libgbm", "glapi")
FIELDS = ("Rss:", "Pss:", "Private_Clean:", "Private_Dirty:")


def mapped_memory(pid):
    """Sums of the smaps fields in FIELDS, in KiB: over the whole process, and over Mesa's
    mappings."""
    total, mesa, name = collections.Counter(), collections.Counter(), None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            field = line.split()
            if not field[0].endswith(":"):  # a mapping's first line: its range, then its file
                name = field[5] if len(field) > 5 else "[anon]"
            elif field[0] in FIELDS:
                total[field[0]] += int(field[1])
                if any(part in name for part in MESA_PARTS):
                    mesa[field[0]] += int(field[1])
    return total, mesa


def status_kib(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            if name == key:
                return int(value.split()[0])
    raise KeyError(key)


def mb(kib):
    return f"{kib / 1024:.1f} MB"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    program, variables = os.path.abspath(sys.argv[1]), sys.argv[2:]
    require_tools("Xvfb", "weston", "wayland-info")
    with Weston() as desktop:
        # A Wayland client only: nothing of the X server beneath.
        env = {k: v for k, v in desktop.env.items() if k != "DISPLAY"}
        env.update(variable.split("=", 1) for variable in variables)
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
        try:
            time.sleep(4)
            total, mesa = mapped_memory(process.pid)
            print("VmRSS", mb(status_kib(process.pid, "VmRSS")),
                  " VmHWM", mb(status_kib(process.pid, "VmHWM")),
                  " Pss", mb(total["Pss:"]),
                  " private", mb(total["Private_Clean:"] + total["Private_Dirty:"]),
                  " of which Mesa/EGL: Rss", mb(mesa["Rss:"]),
                  "private", mb(mesa["Private_Clean:"] + mesa["Private_Dirty:"]))
        finally:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main()
