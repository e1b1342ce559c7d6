#!/usr/bin/env bash
# Resident memory of a program on Wayland: starts a private weston (headless backend, pixman
# renderer), runs the program on it for 4 seconds, and prints VmRSS, VmHWM, the proportional and
# private totals, and the part that Mesa's EGL stack (with llvmpipe's LLVM) takes.
# Usage: bench/wayland-memory.sh PROGRAM [VARIABLE=VALUE ...]
set -euo pipefail
program=$1
shift
runtime=$(mktemp -d)
trap 'kill "$weston" 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --no-config \
    --socket=wayland-memory --idle-time=0 >/dev/null 2>&1 &
weston=$!
for _ in $(seq 100); do [[ -S $runtime/wayland-memory ]] && break; sleep 0.1; done
env XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-memory QT_QPA_PLATFORM=wayland "$@" \
    "$program" >/dev/null 2>&1 &
pid=$!
sleep 4
python3 - "$pid" <<'PY'
import collections, sys
pid = sys.argv[1]
total, mesa, name = collections.Counter(), collections.Counter(), None
for line in open(f"/proc/{pid}/smaps"):
    field = line.split()
    if not field[0].endswith(":"):
        name = field[5] if len(field) > 5 else "[anon]"
        continue
    if field[0] in ("Rss:", "Pss:", "Private_Clean:", "Private_Dirty:"):
        total[field[0]] += int(field[1])
        if any(part in name for part in ("LLVM", "/dri/", "libz3", "EGL", "GLdispatch", "libgbm", "glapi")):
            mesa[field[0]] += int(field[1])
status = dict(line.split(":", 1) for line in open(f"/proc/{pid}/status"))
mb = lambda kb: f"{kb / 1024:.1f} MB"
print("VmRSS", mb(int(status["VmRSS"].split()[0])), " VmHWM", mb(int(status["VmHWM"].split()[0])),
      " Pss", mb(total["Pss:"]), " private", mb(total["Private_Clean:"] + total["Private_Dirty:"]),
      " of which Mesa/EGL: Rss", mb(mesa["Rss:"]), "private",
      mb(mesa["Private_Clean:"] + mesa["Private_Dirty:"]))
PY
kill "$pid"
wait "$pid" || true
