#!/usr/bin/env bash
# Start-up benchmark: time from launch to the first map of the main window, and peak memory, of
# risonanza beside a bare Qt program showing one window with one focused text box. Both run
# alternately in the same X server, so drift in the machine hits them alike.
#
#   bash bench/startup.sh [RUNS]      (RUNS defaults to 30)
#
# Exits 1 when risonanza misses a target: at most 1.15 times the bare program's median time and
# at most 5 MB more median peak memory. The CPU time each spent up to the map is shown beside: it
# is the programs' own work, which other load on the machine blurs far less than the wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" xvfb libxcb1-dev

runs=${1:-30}
build=build-startup
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target risonanza bare_window startup_probe >/dev/null

# Other work on the machine delays a launch in proportion to its CPU work, which would blur the
# comparison: when allowed, the runs (and their X server) get ahead of it.
renice -n -10 -p $$ >/dev/null 2>&1 || true

probe=$build/bench/startup/startup_probe
program=$build/app/risonanza
bare=$build/bench/startup/bare_window

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Our own server on a free display; Xvfb writes the display number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

measure() { # name command...
    local name=$1
    shift
    "$probe" -- "$@" 2>>"$work/$name.log" >>"$work/$name.runs"
}

# One unrecorded launch of each fills the page cache and the font cache.
measure warmup "$program"
measure warmup "$bare"
rm -f "$work/warmup.runs"

for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        measure risonanza "$program"
        measure bare "$bare"
    else
        measure bare "$bare"
        measure risonanza "$program"
    fi
done

median() { # file column
    sort -n -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
        if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

r_ms=$(median "$work/risonanza.runs" 1)
b_ms=$(median "$work/bare.runs" 1)
r_kib=$(median "$work/risonanza.runs" 2)
b_kib=$(median "$work/bare.runs" 2)
r_cpu=$(median "$work/risonanza.runs" 3)
b_cpu=$(median "$work/bare.runs" 3)

awk -v runs="$runs" -v rms="$r_ms" -v bms="$b_ms" -v rk="$r_kib" -v bk="$b_kib" \
    -v rc="$r_cpu" -v bc="$b_cpu" 'BEGIN {
    ratio = rms / bms
    extra = (rk - bk) * 1024 / 1e6
    printf "%d runs each, alternating, medians\n", runs
    printf "%-12s %12s %16s %16s\n", "", "map (ms)", "peak RSS (MB)", "CPU to map (ms)"
    printf "%-12s %12.1f %16.1f %16.1f\n", "risonanza", rms, rk * 1024 / 1e6, rc
    printf "%-12s %12.1f %16.1f %16.1f\n", "bare window", bms, bk * 1024 / 1e6, bc
    printf "%-12s %11.3fx %+16.1f %15.3fx\n", "difference", ratio, extra, rc / bc
    ok = ratio <= 1.15 && extra <= 5
    printf "targets: time <= 1.15x %s, memory <= +5 MB %s\n",
        ratio <= 1.15 ? "met" : "MISSED", extra <= 5 ? "met" : "MISSED"
    exit ok ? 0 : 1
}'
