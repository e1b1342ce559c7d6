#!/usr/bin/env bash
# Installs the Debian package as a school's administrator would, in a fresh Debian root
# (debootstrap minbase, chroot) of the release it was built on, and checks that:
#   - apt-get brings in runtime packages only, never a -dev package;
#   - the program starts there and shows its main window on a private Xvfb server;
#   - apt-get purge leaves none of the package's files behind.
# Usage, as root: bash scripts/package-test.sh [--release trixie] [risonanza_<version>_amd64.deb]
# The root is Debian 12 (bookworm) unless --release names Debian 13 (trixie), for a package built
# there. Without a package it builds one first (scripts/package.sh), on this machine. The bare
# root is cached as build-pkgtest/<release>-minbase.tar, so only the first run downloads it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/debian-root.sh
started=$SECONDS

if ((EUID != 0)); then
    echo "debootstrap, chroot and mount need root: run this as root" >&2
    exit 1
fi
ensure_packages debootstrap dpkg-dev xvfb x11-utils x11-apps

release=bookworm
if [[ "${1:-}" == --release ]]; then
    release=${2:?--release needs a release: bookworm or trixie}
    shift 2
fi
if (($# > 0)); then
    deb=$(realpath "$1")
else
    bash scripts/package.sh
    deb=$PWD/build-deb/risonanza_$(dpkg-parsechangelog -S Version)_amd64.deb
fi

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

work=$PWD/build-pkgtest
root=$work/root
cache=$work/$release-minbase.tar
mkdir -p "$work"

xvfb_pid=
program_pid=
cleanup() {
    if [[ -n "$program_pid" ]]; then kill "$program_pid" 2>/dev/null || true; fi
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    unmount_root "$root" || true
}
trap cleanup EXIT

in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

installed_packages() {
    in_root dpkg-query -W -f '${db:Status-Status} ${binary:Package}\n' |
        awk '$1 == "installed" { sub(/:.*/, "", $2); print $2 }' | sort
}

step() {
    printf '\n== %s (%d s)\n' "$*" $((SECONDS - started))
}

step "Fresh Debian $(debian_release_number "$release") root"
remove_root "$root"
make_minbase_root "$root" "$cache" "$release"
mount -t proc proc "$root/proc"
# A private pseudo-terminal instance, for apt's log; the host's terminals stay out of reach.
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
cp "$deb" "$root/tmp/"
deb_in_root=/tmp/$(basename "$deb")
in_root apt-get update -q

step "apt-get install ./$(basename "$deb")"
installed_packages >"$work/before.txt"
# What a plain install would add, Recommends included: runtime packages only.
in_root apt-get install -s "$deb_in_root" | awk '$1 == "Inst" { print $2 }' | sort >"$work/plain-install.txt"
if grep -E -- '-dev$' "$work/plain-install.txt"; then
    fail "a plain install brings in -dev packages (above)"
fi
# The check itself installs without Recommends: Depends alone must be enough to run.
in_root apt-get install -y -q --no-install-recommends "$deb_in_root"
installed_packages >"$work/after.txt"
comm -13 "$work/before.txt" "$work/after.txt" >"$work/added.txt"
echo "$(wc -l <"$work/added.txt") packages added ($(wc -l <"$work/plain-install.txt") with Recommends)"
if grep -E -- '-dev$' "$work/added.txt"; then
    fail "the install brought in -dev packages (above)"
fi
fc_font=$(in_root fc-match -f '%{family}' 'Liberation Sans')
[[ "$fc_font" == *"Liberation Sans"* ]] || fail "the labels' font is missing: fc-match gives $fc_font"

step "The program starts and shows its main window"
# The X server runs outside the root, so nothing it needs can hide a missing dependency of the
# package; the program reaches it through the abstract socket, which a chroot shares.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 300); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 0.1
done
display=:$(head -n1 "$work/display")
# As an ordinary user, the way a student starts it.
chroot --userspec=nobody:nogroup "$root" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/tmp \
    DISPLAY="$display" LANG=C.UTF-8 /usr/bin/risonanza >"$work/program.log" 2>&1 &
program_pid=$!
title="LRC in c.a. Risonanza"
shown=
for _ in $(seq 120); do
    if xwininfo -display "$display" -root -tree 2>/dev/null | grep -qF "\"$title\""; then
        shown=yes
        break
    fi
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.5
done
[[ -n "$shown" ]] || fail "no window \"$title\" within 60 s; the program said: $(cat "$work/program.log")"
xwininfo -display "$display" -root -tree | grep -F "\"$title\""
sleep 1
xwd -display "$display" -root -silent -out "$work/screen.xwd" || true
# The session's end (SIGTERM) ends the program normally, with exit code 0.
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=
((status == 0)) || fail "the program ended with exit code $status on SIGTERM: $(cat "$work/program.log")"
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=

step "apt-get purge risonanza"
in_root dpkg-query -L risonanza >"$work/files.txt"
in_root apt-get purge -y -q risonanza
left=()
while IFS= read -r path; do
    [[ -n "$path" && "$path" != "/." && -e "$root$path" ]] || continue
    # A folder stays when another package still owns it.
    if [[ -d "$root$path" ]] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then
        continue
    fi
    left+=("$path")
done <"$work/files.txt"
if ((${#left[@]} > 0)); then
    printf '%s\n' "${left[@]}"
    fail "the purge left the files above"
fi
echo "none of its $(wc -l <"$work/files.txt") paths is left"

remove_root "$root"
step "Passed"
