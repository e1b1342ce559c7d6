#!/usr/bin/env bash
# Builds the Debian package build-deb/risonanza_<version>_amd64.deb with dpkg-buildpackage from a
# copy of the source tree, then checks it with lintian: an error or a warning fails the run.
# On Debian 12 or 13 it first installs whatever is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

ensure_build_dependencies
ensure_packages fakeroot lintian

# One version everywhere: the package's changelog, the CMake project and the metainfo's release.
version=$(dpkg-parsechangelog -S Version)
cmake_version=$(sed -n 's/^project(Risonanza VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [[ "$version" != "$cmake_version" ]]; then
    echo "debian/changelog says $version, CMakeLists.txt says $cmake_version" >&2
    exit 1
fi
if ! grep -q "<release version=\"$version\"" resources/io.github.risonanza.Risonanza.metainfo.xml.in; then
    echo "the AppStream metainfo has no release entry for $version" >&2
    exit 1
fi

# dpkg-buildpackage builds inside the tree it is given and writes the package next to it: give it
# a fresh copy of the sources (tracked and new files, never build output) under build-deb/.
out=build-deb
source_dir="$out/risonanza-$version"
rm -rf "$source_dir" "$out"/risonanza_"$version"_*
mkdir -p "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [[ -e "$file" ]] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
    tar --exclude='./build*' --exclude='./.git' -cf - . | tar -xf - -C "$source_dir"
fi

(cd "$source_dir" && dpkg-buildpackage --build=binary --no-sign --jobs=auto)
rm -rf "$source_dir"

deb="$out/risonanza_${version}_amd64.deb"
# Lintian 2.122 (Debian 13) fails AppStream's validation as a whole, and AppStream 1.0 wants a
# homepage, which the program does not have yet; the install test validates the metainfo itself
# and lets exactly that warning through. Lintian 2.116 (Debian 12) knows no such tag.
suppressed=()
if lintian-explain-tags appstream-metadata-validation-failed >/dev/null 2>&1; then
    suppressed=(--suppress-tags appstream-metadata-validation-failed)
fi
lintian --display-info --pedantic --fail-on error,warning "${suppressed[@]}" \
    "$out/risonanza_${version}_amd64.changes"
echo "Built $deb ($(du -k "$deb" | cut -f1) KiB)"
