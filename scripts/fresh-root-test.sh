#!/usr/bin/env bash
# Runs the test command as CI does on a fresh machine: in a fresh Debian 12 root (debootstrap
# minbase, chroot) with only git and ca-certificates added, it clones the repository at a given
# commit and runs `bash .ci/run` there as root with no standard input, so that every package the
# tests need must come from the scripts. apt in the root uses this machine's apt sources.
# Usage, as root: bash scripts/fresh-root-test.sh [commit or branch]   (default HEAD)
# Only committed work is tested. The bare root is cached as build-freshroot/bookworm-minbase.tar;
# the root is removed after a run that passed and kept, unmounted, after one that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/debian-root.sh
started=$SECONDS

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

if ((EUID != 0)); then
    fail "debootstrap, chroot and mount need root: run this as root"
fi
ensure_packages debootstrap git

revision=${1:-HEAD}
commit=$(git rev-parse --verify "$revision^{commit}") || fail "no commit $revision"
origin=$(realpath "$(git rev-parse --git-common-dir)")

work=$PWD/build-freshroot
root=$work/root
log=$work/ci.log
mkdir -p "$work"
trap 'unmount_root "$root"' EXIT

step() {
    printf '\n== %s (%d s)\n' "$*" $((SECONDS - started))
}

in_root() {
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        DEBIAN_FRONTEND=noninteractive "$@" </dev/null
}

step "Fresh Debian 12 root with git and ca-certificates"
remove_root "$root"
make_minbase_root "$root" "$work/bookworm-minbase.tar"
# The file systems a machine has: processes, devices with a private pseudo-terminal instance,
# shared memory, and a read-only /sys.
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
# apt there reads the sources apt reads here, and names through this machine's resolver.
rm -f "$root/etc/apt/sources.list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" ]] && cp "$file" "$root$file"
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get update -q
in_root apt-get install -y -q --no-install-recommends git ca-certificates

step "Clone at $commit"
# The repository reaches the root read-only, as a remote to clone from.
mkdir -p "$root/mnt/origin.git"
mount --bind -o ro "$origin" "$root/mnt/origin.git"
in_root git clone -q --no-checkout file:///mnt/origin.git /root/risonanza
in_root git -C /root/risonanza checkout -q --detach "$commit"
umount "$root/mnt/origin.git"

step "bash .ci/run"
ci_started=$SECONDS
status=0
in_root bash -c 'cd /root/risonanza && bash .ci/run' 2>&1 | tee "$log" || status=$?
echo "bash .ci/run took $((SECONDS - ci_started)) s and ended with exit code $status; its output is in $log"
if ((status != 0)); then
    fail "bash .ci/run failed in the fresh root (kept in $root)"
fi
remove_root "$root"
step "Passed"
