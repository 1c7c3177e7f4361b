# shellcheck shell=bash
# The walks: the documents' commands, run in order as their reader runs
# them, here (walk_here) and in a fresh Debian root (roots.bash), with the
# checks after each line and at the end.

# The documents' commands, as a new reader pastes them: every line of their
# sh blocks, in order, document after document, as "<document>:<line>", a
# tab, and the command; a line ending in a backslash goes on in the next
# line of its block. A bat block, or one with no language (such as a sample
# of the output), holds what does not run here. Any other fence, of another
# language, indented or of tildes, stops CI, and so do a block left open and
# a backslash at a block's end, so that no sh line is left out, or joined to
# another, by a slip.
document_commands() {
    local document
    for document in "${documents[@]}"; do
        awk '
            function fail(why) {
                print FILENAME ":" NR ": " why > "/dev/stderr"
                failed = 1
                exit 1
            }
            /^[[:space:]]*(```|~~~)/ {
                if (fenced && $0 == "```") {
                    if (command != "") fail("a backslash at the end of a block")
                    fenced = 0
                    sh = 0
                    next
                }
                if (!fenced && ($0 == "```sh" || $0 == "```bat" || $0 == "```")) {
                    fenced = 1
                    sh = ($0 == "```sh")
                    next
                }
                fail("a fence other than ```sh, ```bat or ```: " $0)
            }
            !sh || /^[[:space:]]*$/ { next }
            { if (command == "") first = NR; command = command $0 }
            /\\$/ { sub(/\\$/, "", command); next }
            { print FILENAME ":" first "\t" command; command = "" }
            END { if (!failed && fenced) fail("a block that is not closed") }
        ' "$document"
    done
}

# Whether COMMAND is one of the set-up lines, which install packages and
# run as root; the reader runs every other line.
is_setup_line() {
    [[ $1 =~ ^(apt-get|dpkg)\  ]]
}

# Sets the caller's array runner to the command that runs what follows it
# as the documents' line COMMAND runs, from the clone CLONE: as root where
# COMMAND is a set-up line, else as the reader, whose home is HOME.
line_runner() {
    if is_setup_line "$3"; then
        runner=(env -i --chdir="$1" HOME=/root "${reader_environment[@]}" PATH="$ci_path")
    else
        runner=(setpriv --reuid="$reader" --regid="$reader" --init-groups
            env -i --chdir="$1" HOME="$2" "${reader_environment[@]}" PATH="$user_path")
    fi
}

# Runs each command of the file COMMANDS (as document_commands writes
# them) as RUN_LINE WHERE COMMAND, in order, and stops CI where one fails;
# after each, runs the check AFTER, and says how long the command took. The
# output, and what RUN_LINE says of it, goes to a file, shown once RUN_LINE
# has ended. RUN_LINE runs as a job of its own, a subshell: set -e holds in it,
# which it would not in a test of its status, and its exit ends the job
# alone.
walk() {
    local commands=$1 after=$2 run_line=$3 where command log start status
    log=$(mktemp -p "$scratch")
    while IFS=$'\t' read -r where command; do
        echo ".ci/run: $where: $command"
        start=$SECONDS
        status=0
        "$run_line" "$where" "$command" </dev/null >"$log" 2>&1 &
        wait "$!" || status=$?
        cat "$log"
        # The table ends in no line break.
        if [[ -n $(tail -c 1 "$log") ]]; then
            echo
        fi
        if ((status != 0)); then
            echo ".ci/run: $where: failed ($status): $command" >&2
            exit 1
        fi
        "$after" "$where"
        echo ".ci/run: $where: $((SECONDS - start)) s"
        echo
    done <"$commands"
}

# The home folder HOME, but for the clone in it (table) and ~/.local, a line
# an entry: its name, type, size and time of change.
home_state() {
    find "$1" -mindepth 1 \( -path "$1/table" -o -path "$1/.local" \) -prune -o \
        -printf '%P %y %s %T@\n' | sort
}

# Stops CI where the home folder HOME, outside ~/.local, is not as the
# listing BEFORE of home_state has it; WHERE is the line that ran.
check_home() {
    local now
    now=$(home_state "$1")
    if [[ $now != "$2" ]]; then
        echo ".ci/run: $3 changed the home folder $1 (< before, > after):" >&2
        diff <(echo "$2") <(echo "$now") >&2 || true
        exit 1
    fi
}

# Once the documents are walked: the clone in the home folder HOME holds
# nothing new but its build folders, and ~/.local holds the install, what
# the release tarball does, no more and no less.
check_walked_home() {
    local home=$1 expected installed
    check_only_build_folders "$home/table"
    expected=$(tar --list --file "$home"/table/build/table-*.tar.gz |
        sed -e 's#^[^/]*/#.local/#' -e 's#/$##' | sort)
    installed=$(find "$home/.local" -printf '.local/%P\n' 2>/dev/null | sed 's#/$##' | sort || true)
    if [[ $installed != "$expected" ]]; then
        echo ".ci/run: $home/.local holds, against what the release does (< release, > installed):" >&2
        diff <(echo "$expected") <(echo "$installed") >&2 || true
        exit 1
    fi
}

# A clone, DIR, holds nothing new but its build folders.
check_only_build_folders() {
    local status written
    status=$(git -c safe.directory="$1" -C "$1" status --porcelain --ignored)
    written=$(grep -v '^!! build[^/]*/$' <<<"$status" || true)
    if [[ -n $written ]]; then
        echo ".ci/run: written into $1 outside its build folders:" >&2
        echo "$written" >&2
        exit 1
    fi
}

# Adds the user NAME, or changes its home, to HOME, which it makes, owned
# by NAME, where it is not there.
add_user() {
    if id -u "$1" >/dev/null 2>&1; then
        usermod --home "$2" "$1"
    else
        useradd --no-create-home --home-dir "$2" --shell /bin/bash "$1"
    fi
    install -d -o "$1" -g "$1" "$2"
}

# Walks the documents' commands, COMMANDS, on this machine, as the reader,
# an ordinary user with a home of its own, from a fresh clone of this
# commit in it: the first builder. The set-up lines run as root.
walk_here() {
    local home_before
    add_user "$reader" "$home"
    home_before=$(home_state "$home")
    git clone -q . "$first"
    chown -R "$reader:$reader" "$first"
    walk "$1" check_here_line run_here
    check_walked_home "$home"
}

# Runs the line COMMAND on this machine, from the reader's clone.
run_here() {
    local runner
    line_runner "$first" "$home" "$2"
    contained_with_tmp -- "${runner[@]}" bash -eo pipefail -c "$2"
}

# After the line WHERE on this machine, the reader's home is as it was,
# outside ~/.local.
check_here_line() {
    check_home "$home" "$home_before" "$1"
}
