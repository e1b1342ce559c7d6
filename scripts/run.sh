#!/usr/bin/env bash
# Builds Risonanza and starts it on your display. On Debian 12 or 13 it first installs whatever is
# missing (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "risonanza: no graphical display (neither DISPLAY nor WAYLAND_DISPLAY is set); run this inside a desktop session." >&2
    exit 1
fi

source scripts/deps.sh
packages=("${RISONANZA_BUILD_PACKAGES[@]}" qt6-qpa-plugins)
if [[ -z "${DISPLAY:-}" ]]; then
    packages+=(qt6-wayland) # a Wayland session without X11 compatibility
fi
ensure_packages "${packages[@]}"

# Run through sudo, build and start the program as the user who asked for it, so that build/
# and the window belong to that user.
as_user=()
if ((EUID == 0)) && [[ -n "${SUDO_USER:-}" && "${SUDO_USER}" != root ]]; then
    as_user=(runuser -u "$SUDO_USER" --)
fi
# The program alone, as the Debian package builds it: the tests and benchmarks need more than
# running it does (GMP, Qt Test, Google Benchmark).
"${as_user[@]}" cmake --preset program
"${as_user[@]}" cmake --build --preset program --target risonanza -j"$(nproc)"
exec "${as_user[@]}" build/app/risonanza
