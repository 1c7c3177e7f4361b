# shellcheck shell=bash
# The roots: a fresh minimal root of a Debian release, made for each walk
# by mmdebstrap, in which the documents are walked as on a new machine
# (walk_in_root).

# The mirror of Debian's archive that this machine's apt uses.
debian_mirror() {
    local mirrors
    mirrors=$(apt-get indextargets --format "\$(REPO_URI)" 'Identifier: Packages' 'Label: Debian' | sort -u)
    if [[ -z $mirrors || $mirrors == *$'\n'* ]]; then
        echo ".ci/run: expected one mirror of Debian's archive in apt's sources, found: ${mirrors:-none}" >&2
        exit 1
    fi
    echo "$mirrors"
}

# Makes ROOT a minimal root of Debian RELEASE, with git, from this
# machine's mirror. mmdebstrap mounts /proc, /sys and /dev in the root it
# makes, so it runs contained.
make_root() {
    local log=$scratch/roots/$1.log
    if ! contained -- mmdebstrap --quiet --variant=minbase --include=git "$1" "$2" "$(debian_mirror)" >"$log" 2>&1; then
        tail -n 20 "$log" >&2
        exit 1
    fi
    cp /etc/resolv.conf "$2/etc/resolv.conf"
}

# Runs the line COMMAND in the root $root, from the reader's clone in its
# home there.
run_in_root() {
    local runner
    line_runner "/home/$reader/table" "/home/$reader" "$2"
    contained --root "$root" -- chroot "$root" "${runner[@]}" bash -eo pipefail -c "$2"
}

# After the line WHERE in the root $root: /tmp and /var/tmp are empty, and
# the reader's home is as it was, outside ~/.local.
check_root_line() {
    check_empty "$root/tmp" "$root/var/tmp"
    check_home "$root/home/$reader" "$home_before" "$1"
}

# Walks the documents' commands, COMMANDS, in a fresh root of Debian
# RELEASE, as the reader, from a fresh clone in the reader's home there,
# and checks the root after each line and at the end (check_walked_home).
walk_in_root() {
    local root=$scratch/roots/$1 home_before id
    echo ".ci/run: the documents on a fresh Debian $1"
    mkdir -p "$scratch/roots"
    make_root "$1" "$root"
    chroot "$root" useradd --create-home --shell /bin/bash "$reader"
    id=$(chroot "$root" id -u "$reader"):$(chroot "$root" id -g "$reader")
    home_before=$(home_state "$root/home/$reader")
    git clone -q . "$root/home/$reader/table"
    chown -R "$id" "$root/home/$reader/table"
    walk "$2" check_root_line run_in_root
    check_walked_home "$root/home/$reader"
    rm -rf --one-file-system "$root"
}
