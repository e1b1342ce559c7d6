# Sourced by the scripts that test in a fresh Debian root (debootstrap minbase, chroot): Debian 12
# (bookworm), this machine's release, or Debian 13 (trixie). Every function fails the calling
# script through fail(), which the caller defines.

# The Debian releases a fresh root can be made of, by code name, and their numbers.
debian_release_number() {
    case $1 in
    bookworm) echo 12 ;;
    trixie) echo 13 ;;
    *) fail "no Debian release $1 known here (bookworm or trixie)" ;;
    esac
}

# The first URI apt uses here for the suite $1 (bookworm, bookworm-security), from either format
# of apt's sources; empty when there is none.
apt_source_uri() {
    local suite=$1 files=() file uri
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && files+=("$file")
    done
    ((${#files[@]} > 0)) || fail "no apt sources in /etc/apt"
    # deb822 stanzas: the first URI of one whose Suites hold the suite.
    uri=$(awk -v suite="$suite" 'BEGIN { RS = "" } {
                  n = split($0, lines, "\n"); uri = ""; found = 0
                  for (i = 1; i <= n; i++) {
                      if (lines[i] ~ /^URIs:/) { split(lines[i], words, /[ \t]+/); uri = words[2] }
                      if (lines[i] ~ /^Suites:/ && (" " lines[i] " ") ~ ("[ \t]" suite "[ \t]")) found = 1
                  }
                  if (uri != "" && found) { print uri; exit }
              }' "${files[@]}")
    # One-line format: deb [options] URI suite components
    if [[ -z "$uri" ]]; then
        uri=$(sed -e 's/#.*//' -e 's/\[[^]]*\]//' "${files[@]}" |
            awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2; exit }')
    fi
    echo "$uri"
}

# The Debian mirror apt already uses here. It serves every release: trixie comes from the mirror
# bookworm comes from.
debian_mirror() {
    local mirror
    mirror=$(apt_source_uri bookworm)
    [[ -n "$mirror" ]] || fail "no apt source for bookworm in /etc/apt/sources.list*"
    echo "$mirror"
}

# apt's sources for a root of the release $2 at $1. A bookworm root reads the sources apt reads
# here; a trixie root reads trixie, its updates and its security updates from the same mirrors.
write_apt_sources() {
    local root=$1 release=$2 file security
    rm -f "$root/etc/apt/sources.list" "$root"/etc/apt/sources.list.d/*
    if [[ "$release" == bookworm ]]; then
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
            [[ -f "$file" ]] && cp "$file" "$root$file"
        done
        return 0
    fi
    security=$(apt_source_uri bookworm-security)
    cat >"$root/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $(debian_mirror)
Suites: $release $release-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${security:-http://deb.debian.org/debian-security}
Suites: $release-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
}

# Unpacks a bare minbase root of the release $3 (bookworm unless given) at $1, from the tar $2,
# which the first call makes with debootstrap.
make_minbase_root() {
    local root=$1 cache=$2 release=${3:-bookworm}
    debian_release_number "$release" >/dev/null
    if [[ ! -f "$cache" ]]; then
        local mirror seed=$cache.seed
        mirror=$(debian_mirror)
        echo "debootstrap $release from $mirror"
        rm -rf --one-file-system "$seed"
        debootstrap --variant=minbase "$release" "$seed" "$mirror"
        tar -C "$seed" -cf "$cache.part" .
        mv "$cache.part" "$cache"
        rm -rf --one-file-system "$seed"
    fi
    mkdir "$root"
    tar -C "$root" -xpf "$cache"
}

is_mounted_under() {
    awk -v dir="$1" '$2 == dir || index($2, dir "/") == 1 { found = 1 } END { exit !found }' /proc/mounts
}

# Unmounts everything mounted under the root $1, innermost first.
unmount_root() {
    local root=$1 dir
    while read -r dir; do
        umount "$dir" || umount -l "$dir"
    done < <(awk -v dir="$1" 'index($2, dir "/") == 1 { print $2 }' /proc/mounts | sort -r)
}

# Never deletes through a mount: unmounts first, and refuses if anything is still mounted inside.
remove_root() {
    local root=$1
    [[ -d "$root" ]] || return 0
    unmount_root "$root"
    if is_mounted_under "$root"; then
        fail "something is still mounted under $root"
    fi
    rm -rf --one-file-system "$root"
}
