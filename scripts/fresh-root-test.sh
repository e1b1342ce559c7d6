#!/usr/bin/env bash
# Runs the test command as CI does on a fresh machine: in a fresh Debian root (debootstrap
# minbase, chroot) with only git and ca-certificates added, it clones the repository at a given
# commit and runs `bash .ci/run` there as root with no standard input, so that every package the
# tests need must come from the scripts. Then it installs the Debian package that run built in
# another fresh root of the same release (scripts/package-test.sh).
# Usage, as root: bash scripts/fresh-root-test.sh [--release trixie] [commit or branch]
# The root is Debian 12 (bookworm), whose apt reads this machine's apt sources, unless --release
# names Debian 13 (trixie), whose apt reads trixie from the same mirrors. The commit is HEAD unless
# given; only committed work is tested. The bare root is cached as
# build-freshroot[-trixie]/<release>-minbase.tar; the root is removed after a run that passed and
# kept, unmounted, after one that failed.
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

release=bookworm
if [[ "${1:-}" == --release ]]; then
    release=${2:?--release needs a release: bookworm or trixie}
    shift 2
fi
release_number=$(debian_release_number "$release")
revision=${1:-HEAD}
commit=$(git rev-parse --verify "$revision^{commit}") || fail "no commit $revision"
origin=$(realpath "$(git rev-parse --git-common-dir)")

work=$PWD/build-freshroot
[[ "$release" == bookworm ]] || work=$work-$release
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

step "Fresh Debian $release_number root with git and ca-certificates"
remove_root "$root"
make_minbase_root "$root" "$work/$release-minbase.tar" "$release"
# The file systems a machine has: processes, devices with a private pseudo-terminal instance,
# shared memory, and a read-only /sys.
mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
# apt there reads the release's sources, and names through this machine's resolver.
write_apt_sources "$root" "$release"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root apt-get update -q
in_root apt-get install -y -q --no-install-recommends git ca-certificates
# The authorities this machine trusts besides Debian's (a school's or an outgoing proxy's), which
# its downloads over HTTPS (npm) go through from the root as well.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
    in_root update-ca-certificates
fi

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

step "The package built there, installed in a fresh Debian $release_number root"
unmount_root "$root"
deb=$(find "$root/root/risonanza/build-deb" -maxdepth 1 -name 'risonanza_*_amd64.deb' | head -n1)
[[ -n "$deb" ]] || fail "the run built no package (kept in $root)"
cp "$deb" "$work/"
remove_root "$root"
# The bare root made above serves that test too.
mkdir -p build-pkgtest
[[ -f "build-pkgtest/$release-minbase.tar" ]] || cp "$work/$release-minbase.tar" build-pkgtest/
bash scripts/package-test.sh --release "$release" "$work/$(basename "$deb")"
step "Passed"
