#!/usr/bin/env python3
"""The web page against the native Qt program, in one run: the time to a main window ready for
input and one whole Disegna, as ratios, and the page's size.

Usage: PYTHONPATH=tests web_speed.py PROBE RISONANZA DISEGNA-BENCH PAGE [RUNS]   (RUNS: 20)

- page: bench/web_page.mjs in headless Chromium, from the start of the load to the main window
  ready (the focus in L), and a Disegna run by the button;
- native: startup_probe (bench/startup) from launch to the main window's first map, on a private
  Xvfb, and disegna_bench's BM_Disegna/resonance_1_8 (the same Disegna on the real windows).
Exits 1 when the page misses a target: ready in under 0.5 s, a Disegna under 2 ms, the single
file under 1 MB."""

import json
import os
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
from harness.xsession import XSession, require_tools  # noqa: E402

READY_TARGET_MS, DISEGNA_TARGET_MS, SIZE_TARGET_BYTES = 500, 2, 1_000_000


def native_start_ms(probe, program, runs):
    times = []
    with XSession(1920, 1200) as x:
        for run in range(runs + 1):
            result = subprocess.run([probe, "--", program], env=x.env, capture_output=True,
                                    text=True, timeout=60, check=True)
            if run > 0:  # the first fills the page cache and the font cache
                times.append(float(result.stdout.split()[0]))
    return statistics.median(times)


def native_disegna_ms(bench):
    result = subprocess.run([bench, "--benchmark_filter=BM_Disegna/resonance_1_8",
                             "--benchmark_repetitions=5", "--benchmark_format=json"],
                            capture_output=True, text=True, check=True)
    rows = json.loads(result.stdout)["benchmarks"]
    median = next(r for r in rows if r.get("aggregate_name") == "median")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[median["time_unit"]]
    return median["real_time"] * scale


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    probe, program, bench, page = (os.path.abspath(p) for p in sys.argv[1:5])
    runs = int(sys.argv[5]) if len(sys.argv) == 6 else 20
    require_tools("Xvfb")
    here = os.path.dirname(os.path.abspath(__file__))
    web = json.loads(subprocess.run(["node", os.path.join(here, "web_page.mjs"), page, str(runs)],
                                    capture_output=True, text=True, check=True).stdout)
    start = native_start_ms(probe, program, runs)
    disegna = native_disegna_ms(bench)
    size = os.path.getsize(page)

    print(f"medians of {runs} runs each")
    print(f"{'':28} {'web page':>12} {'native Qt':>12} {'ratio':>8}")
    print(f"{'ready for input (ms)':28} {web['readyMs']:12.1f} {start:12.1f} "
          f"{web['readyMs'] / start:7.2f}x")
    print(f"{'one Disegna (ms)':28} {web['disegnaMs']:12.3f} {disegna:12.3f} "
          f"{web['disegnaMs'] / disegna:7.1f}x")
    print(f"{'risonanza.html (bytes)':28} {size:12d}")
    met = (web["readyMs"] < READY_TARGET_MS, web["disegnaMs"] < DISEGNA_TARGET_MS,
           size < SIZE_TARGET_BYTES)
    print("targets: ready < 0.5 s %s, Disegna < 2 ms %s, file < 1 MB %s"
          % tuple("met" if m else "MISSED" for m in met))
    sys.exit(0 if all(met) else 1)


if __name__ == "__main__":
    main()
