#!/usr/bin/env bash
# Builds Risonanza with every test and benchmark, and runs every test through CTest, then again
# with sanitizers, fuzzes, and builds and checks the Debian package. Every stage runs even when
# an earlier one failed; the summary at the end gives each one's result and time, and the run
# fails when any stage did. On Debian 12 or 13 it first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/stages.sh

# The end-to-end tests drive the real program on Xvfb, bare and under four window managers
# (openbox, xfwm4, mutter, and kwin_x11 with its Breeze frames): xdotool types and clicks, xclip
# reads the clipboard, xwd (x11-apps) and xwininfo and xprop (x11-utils) look at the windows,
# localedef (locales) builds the Italian numeric locale. The monkey test runs the program under
# openbox. The Wayland test runs the windows on weston and on a nested mutter and kwin_wayland
# (kwin-wayland, with the same Breeze frames; qt6-wayland is Qt's plugin for them), asks each
# whether it answers with wayland-info (wayland-utils) and reads their clipboard with wl-paste
# (wl-clipboard).
ensure_packages "${RISONANZA_BUILD_PACKAGES[@]}" libbenchmark-dev desktop-file-utils appstream \
    xvfb xdotool xclip x11-apps x11-utils python3 locales openbox xfwm4 mutter kwin-x11 \
    kwin-wayland kwin-style-breeze weston qt6-wayland wayland-utils wl-clipboard
# The window-manager suite and the screen-reader test give their desktop a private D-Bus session
# bus (xfwm4 reads its settings through it); the screen-reader test reaches the program through
# AT-SPI on it. The Wayland test asks kwin_wayland there, with dbus-send (which dbus-daemon brings),
# whether it has settled.
ensure_packages dbus-daemon at-spi2-core python3-pyatspi

jobs=$(nproc)

# Each build is a preset of CMakePresets.json. Tests and benchmarks on by name: scripts/run.sh turns
# them off in the same folder.
build() {
    cmake --preset tests
    cmake --build --preset tests -j"$jobs"
}

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer. Qt and the system libraries
# are not instrumented; tests/lsan.supp names the leaks that are theirs, never the program's (the
# sanitize test preset points the leak checker at it).
sanitized_tests() {
    cmake --preset sanitize
    cmake --build --preset sanitize -j"$jobs"
    ctest --preset sanitize -j"$jobs"
}

# The packaged program is built with Debian's flags (Release, hardening): it takes the end-to-end
# test too, unpacked from the package. A failure's record goes to build-deb/e2e-failures.
packaged_e2e() {
    local version deb
    version=$(dpkg-parsechangelog -S Version)
    deb="build-deb/risonanza_${version}_amd64.deb"
    [[ -f "$deb" ]] || { echo "no package $deb: the package stage did not build it" >&2; return 1; }
    rm -rf build-deb/unpacked
    dpkg-deb -x "$deb" build-deb/unpacked
    RISONANZA_E2E_FAILURES=build-deb/e2e-failures PYTHONPATH=tests \
        python3 -B -m harness tests/e2e/e2e_test.py build-deb/unpacked/usr/bin/risonanza
}

stage build build
stage tests ctest --preset tests -j"$jobs"
stage sanitized-tests sanitized_tests
# The fuzz targets, 30 s each (about 3 minutes); a finding fails the stage.
stage fuzz bash scripts/fuzz.sh 30
# The core with the x87 real computed in software, natively: its tests and the reference
# comparisons. Then built as WebAssembly and run under Node against the native builds.
stage soft-real bash scripts/soft-real-test.sh 30
stage wasm bash scripts/wasm-test.sh
# The Debian package, built and checked by lintian as for a release: an error or a warning fails
# the stage. Installing it in a fresh root (scripts/package-test.sh) takes longer and is run by
# hand.
stage package bash scripts/package.sh
stage packaged-e2e packaged_e2e
# The Windows program, cross-built with MinGW-w64: its core against the Linux build's bits, and
# the program itself under Wine on a private Xvfb with openbox.
stage windows bash scripts/windows-test.sh
# The web page, built with emscripten, in Debian's Chromium and Firefox ESR, headless: the single
# file from disk and the site from a local server, its plot against the Linux program's surface.
stage web bash scripts/web-test.sh
stages_summary
