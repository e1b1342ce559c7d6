#!/usr/bin/env python3
"""Start-up benchmark of the Windows program under Wine: time from launch to the first map of the
main window, of risonanza.exe beside a bare Win32 program showing one window with one focused
edit box (bench/windows/BareWindow.cpp). Both run alternately under Wine on the same private X
server, in one Wine prefix whose server and services stay up between launches, so every launch
is a later start, as a student's second one.

Usage: PYTHONPATH=tests wine_startup.py PROBE risonanza.exe bare_window.exe WINE-PREFIX-FOLDER
       [RUNS]   (RUNS defaults to 30)

Exits 1 when risonanza misses its target: at most 1.25 times the bare program's median time."""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "windows"))
from harness.xsession import XSession, require_tools  # noqa: E402
from startup import get_ahead_of_other_work, launch_alternately, medians  # noqa: E402
from wine import WinePrefix  # noqa: E402

TIME_RATIO_TARGET = 1.25


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    probe, program, bare, folder = (os.path.abspath(path) for path in sys.argv[1:5])
    runs = int(sys.argv[5]) if len(sys.argv) == 6 else 30
    require_tools("Xvfb")
    get_ahead_of_other_work()
    with XSession(1920, 1200) as x:
        prefix = WinePrefix(folder, x.env)
        prefix.ensure()
        # The server stays up, with Wine's services, until the end.
        subprocess.run([prefix.server, "-p"], env=prefix.env, check=True)
        try:
            # The unrecorded first launches start Wine's services too.
            launches = launch_alternately(x, probe, program, bare, runs, [prefix.loader],
                                          prefix.env)
        finally:
            prefix.shut_down()

    ours, theirs = medians(launches[program]), medians(launches[bare])
    ratio = ours["mapped_ms"] / theirs["mapped_ms"]
    print(f"{runs} runs each under Wine, alternating, medians")
    print(f"{'':12} {'map (ms)':>12} {'CPU to map (ms)':>16}")
    for name, m in (("risonanza", ours), ("bare window", theirs)):
        print(f"{name:12} {m['mapped_ms']:12.1f} {m['cpu_ms']:16.1f}")
    print(f"{'ratio':12} {ratio:11.3f}x {ours['cpu_ms'] / theirs['cpu_ms']:15.3f}x")
    met = ratio <= TIME_RATIO_TARGET
    print(f"target: time <= {TIME_RATIO_TARGET}x {'met' if met else 'MISSED'}")
    sys.exit(0 if met else 1)


if __name__ == "__main__":
    main()
