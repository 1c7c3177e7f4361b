# shellcheck shell=bash
# Containment: CI runs the whole run, and in it every document's line, CI
# suite and second build, in a PID and a mount namespace of its own, so
# that what one leaves running is what its namespace lists when it
# returns, and the end of the namespace ends it, with every mount made in
# it.
#
# Each namespace is tied to the process that made it: unshare gets SIGKILL
# when its parent ends, however that ends (setpriv --pdeathsig), and its
# --kill-child gives the namespace's first process SIGKILL when unshare
# ends. When a namespace's first process ends, the kernel kills every
# process left in the namespace, in the namespaces below it too.

# The command that runs what follows it, a program or a function of CI's,
# in a namespace of its own, through namespace_init, whose options come
# first. The run itself starts with it, as a plain child of the script
# (.ci/run), so that the tie is to the script.
namespace_command=(setpriv --pdeathsig KILL unshare --pid --fork --mount-proc --kill-child --
    bash "$ci_dir/lib.bash" namespace_init)

# contained [--tmp DIR] [--root ROOT] [--disorder DISK MOUNT] -- COMMAND...
# Runs COMMAND in a namespace of its own, with namespace_init's options.
contained() {
    "${namespace_command[@]}" "$@"
}

# The first process of a namespace, which contained starts: makes the
# mounts that its options say, runs COMMAND, and fails where COMMAND does,
# or where a process of the namespace is still there 5 s by the clock (5 to
# 6) after COMMAND returned, naming each.
#   --tmp DIR    DIR/tmp on /tmp, DIR/var-tmp on /var/tmp and DIR/dev-shm
#                on /dev/shm
#   --root ROOT  a proc of this namespace on ROOT/proc, and a devpts of its
#                own on ROOT/dev/pts
#   --disorder DISK MOUNT  disorderfs on MOUNT, with DISK's files, listing
#                every folder in reverse; unmounted after COMMAND
# COMMAND runs as a job of its own, so that set -e holds in it where it is
# one of CI's functions.
namespace_init() {
    local status=0 pid state left=() deadline disorder=""
    while [[ $1 != -- ]]; do
        case $1 in
            --tmp)
                mount --bind "$2/tmp" /tmp
                mount --bind "$2/var-tmp" /var/tmp
                mount --bind "$2/dev-shm" /dev/shm
                ;;
            --root)
                mount -t proc proc "$2/proc"
                mount -t devpts -o newinstance,ptmxmode=0666 devpts "$2/dev/pts"
                ;;
            --disorder)
                disorderfs --quiet --reverse-dirents=yes --multi-user=yes "$2" "$3"
                disorder=$3
                shift
                ;;
            *)
                echo ".ci/run: namespace_init: $1: no such option" >&2
                return 2
                ;;
        esac
        shift 2
    done
    shift
    "$@" &
    wait "$!" || status=$?
    # A process left with a folder of it open keeps it mounted; the listing
    # below names that process.
    if [[ -n $disorder ]] && ! umount "$disorder"; then
        echo ".ci/run: cannot unmount $disorder" >&2
        if ((status == 0)); then
            status=1
        fi
    fi
    # The listing is the shell's own glob, and each process is read with a
    # redirection, so that no process of this shell's is listed.
    deadline=$((SECONDS + 6))
    while :; do
        left=()
        for pid in /proc/[0-9]*; do
            pid=${pid#/proc/}
            if ((pid == $$)); then
                continue
            fi
            state=""
            read -r state 2>/dev/null <"/proc/$pid/stat" || true
            state=${state##*) }
            # Not ended, nor ended and waiting to be reaped.
            if [[ -n $state && ${state:0:1} != [ZX] ]]; then
                left+=("$pid")
            fi
        done
        if ((${#left[@]} == 0 || SECONDS >= deadline)); then
            break
        fi
        sleep 0.1
    done
    if ((${#left[@]})); then
        echo ".ci/run: left running, 5 s after it returned: $*" >&2
        for pid in "${left[@]}"; do
            echo "  $pid: $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null || true)" >&2
        done
        if ((status == 0)); then
            status=1
        fi
    fi
    return "$status"
}

# Stops CI where any of the folders FOLDERS holds anything.
check_empty() {
    local left
    left=$(find "$@" -mindepth 1)
    if [[ -n $left ]]; then
        echo ".ci/run: left behind:" >&2
        echo "$left" >&2
        exit 1
    fi
}

# contained_with_tmp [OPTION...] -- COMMAND...
# Runs COMMAND contained, with contained's OPTIONs and a /tmp, a /var/tmp
# and a /dev/shm of its own, and stops CI where COMMAND fails, leaves a
# process running, or leaves anything in any of them.
contained_with_tmp() {
    local tmp
    tmp=$(mktemp -d -p "$scratch")
    mkdir -m 1777 "$tmp/tmp" "$tmp/var-tmp" "$tmp/dev-shm"
    contained --tmp "$tmp" "$@"
    check_empty "$tmp/tmp" "$tmp/var-tmp" "$tmp/dev-shm"
    rm -r "$tmp"
}
