#!/usr/bin/env python3
"""The core built as WebAssembly gives, under Node, what the native builds give: one driver
(tests/windows/CoreDriver.cpp) built three ways and run on the same seeded inputs.

- Against the native build with the x87 unit's real, as the program ships: every number text
  conversion to the bit and the text, with "." and ",", and what Disegna shows for many (L, p)
  pairs: the result texts or the error box's text, and the plot's pixels at three client sizes.
  Only a plot that shows nothing but the rounding of its samples (p = 300 and its like, marked
  "noise" by the driver) may differ in its pixels: there the sine's last bit, which a model of
  the unit's sine cannot match everywhere, is all the curve shows.
- Against the native build with the software real: all of that and every real of the circuit
  solution to the bit, the sine's samples included (the same software sine on both sides).

Usage: wasm_core_test.py NATIVE-X87-core_driver NATIVE-SOFT-core_driver WASM-core_driver.js
                         [number-cases [shown-pairs]]"""

import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
# The comparison is the Windows core test's, which is written on the test harness.
TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path[:0] = [TESTS, os.path.join(TESTS, "windows")]
from core_test import first_difference  # noqa: E402


def run(command, *arguments):
    # Into a file, not a pipe: Node writes to a pipe asynchronously, and the program's exit
    # (process.exit) drops what is still queued.
    with tempfile.TemporaryFile() as output:
        subprocess.run(command + [str(a) for a in arguments], stdout=output, check=True,
                       timeout=3600)
        output.seek(0)
        return output.read()


def noise_only(native_line, wasm_line):
    """Two lines of the shown section that differ only in the pixels of a plot both builds mark
    as rounding noise, where the last bit of each sine decides the curve."""
    a, b = native_line.split(b" noise "), wasm_line.split(b" noise ")
    return len(a) == 2 and len(b) == 2 and a[0] == b[0]


def keep_outputs(what, native, wasm):
    """Writes both outputs of a failed comparison to a new folder, and returns its path."""
    folder = tempfile.mkdtemp(prefix="wasm-core-difference-")
    for name, output in (("native", native), ("wasm", wasm)):
        with open(os.path.join(folder, f"{name}.txt"), "wb") as kept:
            kept.write(what.encode() + b"\n" + output)
    return folder


def compare(what, native, wasm, kinds, noise_allowed=False):
    lines = native.count(b"\n")
    counts = {kind: native.count(b"\n" + kind) for kind in kinds}
    if lines < 1000 or min(counts.values()) == 0:
        sys.exit(f"{what}: the driver printed too little to compare: {counts}")
    noise = native.count(b" noise ")
    if native != wasm:
        a, b = native.split(b"\n"), wasm.split(b"\n")
        alike = (lambda x, y: x == y or noise_only(x, y)) if noise_allowed else bytes.__eq__
        if not (len(a) == len(b) and all(map(alike, a, b))):
            kept = keep_outputs(what, native, wasm)
            sys.exit(f"{what}: WebAssembly differs at " +
                     first_difference(native, wasm, ("native", "WebAssembly"), alike) +
                     f"\nBoth outputs are kept in {kept}")
    summary = ", ".join(f"{n} {k.decode()}" for k, n in counts.items())
    if noise_allowed:
        summary += f"; {noise} plots of rounding noise alone, their pixels not compared"
    print(f"{what}: same {lines} lines: {summary}", flush=True)


def main():
    if len(sys.argv) not in (4, 5, 6):
        sys.exit(__doc__)
    x87, soft, wasm = [sys.argv[1]], [sys.argv[2]], ["node", sys.argv[3]]
    cases = int(sys.argv[4]) if len(sys.argv) > 4 else 20000
    pairs = int(sys.argv[5]) if len(sys.argv) > 5 else 100000

    numbers = run(wasm, cases, "numbers")
    compare("number texts against the x87 build", run(x87, cases, "numbers"), numbers,
            (b"read", b"write"))
    compare("number texts and circuits against the software build",
            run(soft, cases, "numbers", "circuits"), run(wasm, cases, "numbers", "circuits"),
            (b"read", b"write", b"circuit", b"samples", b"plot"))
    compare("what Disegna shows, against the x87 build", run(x87, pairs, "shown"),
            run(wasm, pairs, "shown"), (b"shown",), noise_allowed=True)


if __name__ == "__main__":
    main()
