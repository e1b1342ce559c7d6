#!/usr/bin/env python3
"""Start-up benchmark: time from launch to the first map of the main window, and peak memory, of
risonanza beside a bare Qt program showing one window with one focused text box. Both run
alternately on the same private X server, so drift in the machine hits them alike.

Usage: PYTHONPATH=tests startup.py PROBE RISONANZA BARE-WINDOW [RUNS]   (RUNS defaults to 30)

Exits 1 when risonanza misses a target: at most 1.15 times the bare program's median time and at
most 5 MB more median peak memory. The CPU time each spent up to the map is shown beside: it is the
programs' own work, which other load on the machine blurs far less than the wall time."""

import os
import statistics
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
from harness.xsession import XSession, require_tools  # noqa: E402

TIME_RATIO_TARGET = 1.15
EXTRA_MEMORY_TARGET_MB = 5.0


class Launch:
    """One measured launch, as the probe reports it."""

    def __init__(self, line):
        mapped_ms, peak_kib, cpu_ms = line.split()
        self.mapped_ms = float(mapped_ms)
        self.peak_mb = int(peak_kib) * 1024 / 1e6
        self.cpu_ms = float(cpu_ms)


def measure(x, probe, program, launcher=(), env=None):
    """One launch of `program`, through `launcher` when given (wine), in the session `x`. The
    probe's output goes through files, not pipes: processes the program starts and that outlive
    it (Wine's services) would inherit a pipe and keep it open."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        code = subprocess.run([probe, "--", *launcher, program], env=env or x.env, stdout=out,
                              stderr=err, timeout=60).returncode
        out.seek(0)
        err.seek(0)
        if code != 0:
            sys.exit(f"startup_probe failed on {program}: {err.read().decode().strip()}")
        return Launch(out.read().decode())


def get_ahead_of_other_work():
    """Other work on the machine delays a launch in proportion to its CPU work, which would blur
    the comparison: when allowed, the runs (and their X server) get ahead of it."""
    try:
        os.nice(-10)
    except PermissionError:
        pass


def launch_alternately(x, probe, program, bare, runs, launcher=(), env=None):
    """`runs` measured launches of each, alternating which goes first, after one unrecorded
    launch of each (it fills the page cache and the font cache); returns them by program."""
    measure(x, probe, program, launcher, env)
    measure(x, probe, bare, launcher, env)
    launches = {program: [], bare: []}
    for run in range(runs):
        order = (program, bare) if run % 2 == 0 else (bare, program)
        for which in order:
            launches[which].append(measure(x, probe, which, launcher, env))
    return launches


def medians(launches):
    return {field: statistics.median(getattr(launch, field) for launch in launches)
            for field in ("mapped_ms", "peak_mb", "cpu_ms")}


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    probe, program, bare = (os.path.abspath(path) for path in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) == 5 else 30
    require_tools("Xvfb")
    get_ahead_of_other_work()
    with XSession(1920, 1200) as x:
        launches = launch_alternately(x, probe, program, bare, runs)

    ours, theirs = medians(launches[program]), medians(launches[bare])
    ratio = ours["mapped_ms"] / theirs["mapped_ms"]
    extra = ours["peak_mb"] - theirs["peak_mb"]
    print(f"{runs} runs each, alternating, medians")
    print(f"{'':12} {'map (ms)':>12} {'peak RSS (MB)':>16} {'CPU to map (ms)':>16}")
    for name, m in (("risonanza", ours), ("bare window", theirs)):
        print(f"{name:12} {m['mapped_ms']:12.1f} {m['peak_mb']:16.1f} {m['cpu_ms']:16.1f}")
    print(f"{'difference':12} {ratio:11.3f}x {extra:+16.1f} "
          f"{ours['cpu_ms'] / theirs['cpu_ms']:15.3f}x")
    time_met, memory_met = ratio <= TIME_RATIO_TARGET, extra <= EXTRA_MEMORY_TARGET_MB
    print(f"targets: time <= {TIME_RATIO_TARGET}x {'met' if time_met else 'MISSED'}, "
          f"memory <= +{EXTRA_MEMORY_TARGET_MB:g} MB {'met' if memory_met else 'MISSED'}")
    sys.exit(0 if time_met and memory_met else 1)


if __name__ == "__main__":
    main()
