# Sourced by the other scripts: installs Debian packages that are missing, without asking.

# Packages every build needs: compiler, CMake, Qt 6 Widgets and Test, Qt's platform interface
# (qt6-base-private-dev) and wayland-client for the error box on Wayland, xcb, the labels' font,
# rsvg-convert (librsvg2-bin) to draw the icons from the scalable one, and GMP's C++ interface for
# the tests' exact reference of number text.
RISONANZA_BUILD_PACKAGES=(g++ make cmake pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
    qt6-base-private-dev libwayland-dev fonts-liberation librsvg2-bin libgmp-dev)

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    apt_get_fresh install -y --no-install-recommends "${missing[@]}"
}

# apt-get, as root or through sudo, after it has updated its package lists.
apt_get_fresh() {
    local sudo=()
    if ((EUID != 0)); then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "$@"
}

# Installs what dpkg-buildpackage checks for: the Build-Depends of debian/control and
# build-essential, which it always requires. Run from the top of the source tree.
ensure_build_dependencies() {
    ensure_packages dpkg-dev
    if dpkg-checkbuilddeps 2>/dev/null; then
        return 0
    fi
    echo "Installing the build dependencies of debian/control"
    apt_get_fresh build-dep -y --no-install-recommends ./
}

# What the web build and its tests run under: emscripten's optimizer needs Debian's acorn, which
# Debian's Node finds by itself and other builds of Node only through NODE_PATH.
web_environment() {
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}
