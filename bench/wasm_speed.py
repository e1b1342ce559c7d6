#!/usr/bin/env python3
"""Disegna's calculation in WebAssembly under Node against the native x87 build: one run of each
timing program (bench/timing), the times side by side and their ratio.

Usage: bench/wasm_speed.py NATIVE-disegna_timing WASM-disegna_timing.js [repetitions]
(after scripts/wasm-test.sh and the test build: build/bench/timing/disegna_timing and
build-wasm/bench/timing/disegna_timing.js)"""

import subprocess
import sys
import tempfile


def times(command, repetitions):
    # Into a file: Node drops what it still has to write to a pipe when the program exits.
    with tempfile.TemporaryFile(mode="w+") as output:
        subprocess.run(command + [str(repetitions)], stdout=output, check=True)
        output.seek(0)
        output = output.read()
    return {(L, p): float(t) for L, p, t in (line.split() for line in output.splitlines())}


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    repetitions = int(sys.argv[3]) if len(sys.argv) == 4 else 2000
    native = times([sys.argv[1]], repetitions)
    wasm = times(["node", sys.argv[2]], repetitions)
    print(f"{'L':>5} {'p':>5} {'x87 native µs':>14} {'WebAssembly µs':>15} {'ratio':>6}")
    for (L, p), t in native.items():
        print(f"{L:>5} {p:>5} {t:14.1f} {wasm[L, p]:15.1f} {wasm[L, p] / t:6.1f}")


if __name__ == "__main__":
    main()
