#!/usr/bin/env python3
"""The core built for Windows gives the bits the Linux build gives: the same driver, built both
ways, is run natively and under Wine, and the two outputs must be equal byte for byte.

Usage: core_test.py NATIVE-core_driver WINDOWS-core_driver.exe WINE-PREFIX-FOLDER [cases]"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine import WinePrefix  # noqa: E402


def first_difference(native, windows, names=("Linux", "Windows")):
    a, b = native.split(b"\n"), windows.split(b"\n")
    width = max(map(len, names)) + 1
    for number, (x, y) in enumerate(zip(a, b), 1):
        if x != y:
            return (f"line {number}:\n  {names[0] + ':':{width}} {x[:300]!r}\n"
                    f"  {names[1] + ':':{width}} {y[:300]!r}")
    return f"the outputs have {len(a)} and {len(b)} lines"


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    native, windows, folder = sys.argv[1:4]
    cases = sys.argv[4] if len(sys.argv) == 5 else "20000"
    linux = subprocess.run([native, cases], capture_output=True, check=True, timeout=300).stdout

    # Console programs only: no display for Wine to open.
    prefix = WinePrefix(folder, {k: v for k, v in os.environ.items()
                                 if k not in ("DISPLAY", "WAYLAND_DISPLAY")})
    prefix.ensure()
    code, output = prefix.run(windows, cases, timeout=600)
    if code != 0:
        sys.exit(f"the Windows driver ended with code {code}")

    lines = linux.count(b"\n")
    counts = {kind: linux.count(b"\n" + kind) for kind in (b"read", b"write", b"circuit", b"plot")}
    if lines < 1000 or min(counts.values()) == 0:
        sys.exit(f"the driver printed too little to compare: {counts}")
    if linux != output:
        sys.exit("the Windows build differs from the Linux build at " +
                 first_difference(linux, output))
    print(f"same {lines} lines on Linux and under Wine: " +
          ", ".join(f"{n} {k.decode()}" for k, n in counts.items()))


if __name__ == "__main__":
    main()
