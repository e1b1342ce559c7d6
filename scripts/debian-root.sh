# Sourced by the scripts that test in a fresh Debian 12 root (debootstrap minbase, chroot).
# Every function fails the calling script through fail(), which the caller defines.

# The Debian mirror apt already uses here, from either format of apt's sources.
debian_mirror() {
    local files=() file mirror
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f "$file" ]] && files+=("$file")
    done
    ((${#files[@]} > 0)) || fail "no apt sources in /etc/apt"
    # deb822 stanzas: the first URI of one whose Suites hold bookworm.
    mirror=$(awk 'BEGIN { RS = "" } {
                  n = split($0, lines, "\n"); uri = ""; suite = 0
                  for (i = 1; i <= n; i++) {
                      if (lines[i] ~ /^URIs:/) { split(lines[i], words, /[ \t]+/); uri = words[2] }
                      if (lines[i] ~ /^Suites:/ && (" " lines[i] " ") ~ /[ \t]bookworm[ \t]/) suite = 1
                  }
                  if (uri != "" && suite) { print uri; exit }
              }' "${files[@]}")
    # One-line format: deb [options] URI bookworm components
    if [[ -z "$mirror" ]]; then
        mirror=$(sed -e 's/#.*//' -e 's/\[[^]]*\]//' "${files[@]}" |
            awk '$1 == "deb" && $3 == "bookworm" { print $2; exit }')
    fi
    [[ -n "$mirror" ]] || fail "no apt source for bookworm in /etc/apt/sources.list*"
    echo "$mirror"
}

# Unpacks a bare minbase root at $1, from the tar $2, which the first call makes with debootstrap.
make_minbase_root() {
    local root=$1 cache=$2
    if [[ ! -f "$cache" ]]; then
        local mirror seed=$cache.seed
        mirror=$(debian_mirror)
        echo "debootstrap from $mirror"
        rm -rf --one-file-system "$seed"
        debootstrap --variant=minbase bookworm "$seed" "$mirror"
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
