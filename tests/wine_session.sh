#!/bin/sh
# wine's session in the prefix $WINEPREFIX, which cmake/i686-w64-mingw32.cmake
# sets with the rest of wine's environment: the suite's program.start_emulator
# and program.stop_emulator run start and stop.
#
#   wine_session.sh start WINESERVER WINE PROGRAM LOG
#   wine_session.sh stop WINESERVER
#
# start starts the server to persist for a minute after its last program
# (-p60) rather than 3 s, so that the session stays up from case to case,
# and runs PROGRAM once under WINE: the first start sets the prefix up,
# slowly and with messages of its own. The server needs the prefix's folder,
# which wine fills, and wine's home ($HOME) is made with it. The session's
# processes inherit that program's output and error and hold them as long as
# the session lasts, and ctest waits until a test's output closes: so the
# program writes into LOG, which start then prints.
#
# A prefix that wine made before its 32-bit part was installed (on Debian,
# wine64 without wine32:i386) cannot run a 32-bit program, and stays so
# once wine32 is there: the loader fails to find a DLL of its own
# (STATUS_DLL_NOT_FOUND, c0000135), and wine's status is 0 all the same.
# So where the program's run shows that status, start stops the session,
# removes the prefix and makes it anew, once, and says so; where a new
# prefix fails so too, 32-bit wine is missing, and start fails naming it.
#
# stop ends the session (-k) and waits until its processes have gone (-w), so
# that none outlives the suite, then removes the server's folder. Neither
# -p60 nor -k counts: a server already running keeps its own persistence, and
# -k fails where the server has gone by itself; a stop that stops nothing
# shows in CI, where a process left running fails the suite.
#
# The server's folder: with TMPDIR unset, as the toolchain file has it,
# Debian's wine makes the folder in /tmp from the template wine-XXXXXX, names
# it in the prefix's file "wineserver", and leaves it there when the server
# ends. So it stays after an interrupted run, until stop. Only a name of
# that pattern, with no slash, is taken, so that a damaged or foreign file
# cannot point the removal elsewhere. Another wine keeps its folder
# elsewhere, out of sight of stop.

name=wine_session.sh

fail() {
    echo "$name: $1" >&2
    exit 1
}

# Removes the server's folder that the prefix names, if any; where the name
# is not one that Debian's wine makes, stops.
remove_server_folder() {
    if [ ! -e "$WINEPREFIX/wineserver" ]; then
        return 0
    fi
    name_in_prefix=$(cat "$WINEPREFIX/wineserver") ||
        fail "stop: cannot read $WINEPREFIX/wineserver"
    # A ? of the pattern matches a slash too, which no name in /tmp holds.
    case $name_in_prefix in
    */*) fail "stop: $WINEPREFIX/wineserver names '$name_in_prefix', a path, not a folder in /tmp" ;;
    wine-??????) rm -rf "/tmp/$name_in_prefix" ;;
    *) fail "stop: $WINEPREFIX/wineserver names '$name_in_prefix', not a folder that Debian's wine makes" ;;
    esac
}

if [ -z "${WINEPREFIX:-}" ]; then
    fail "${1:-}: WINEPREFIX is not set"
fi
# Stops the session of the server WINESERVER, and removes the server's
# folder.
stop_session() {
    "$1" -k
    "$1" -w || exit
    remove_server_folder
}

# Starts the session of the server WINESERVER and runs PROGRAM in it under
# WINE, its output and error into LOG; the status is the program's, or 2
# where the loader could not find one of wine's DLLs.
run_in_session() {
    mkdir -p "$WINEPREFIX" "$HOME" || exit
    "$1" -p60 </dev/null >/dev/null 2>&1
    "$2" "$3" >"$4" 2>&1
    status=$?
    if grep -q 'c0000135' "$4"; then
        status=2
    fi
    return $status
}

case ${1:-} in
start)
    [ $# -eq 5 ] || fail "start: expected WINESERVER WINE PROGRAM LOG"
    made=true
    if [ -e "$WINEPREFIX/system.reg" ]; then
        made=false
    fi
    run_in_session "$2" "$3" "$4" "$5"
    status=$?
    if [ $status -eq 2 ] && [ $made = false ]; then
        echo "$name: start: the prefix $WINEPREFIX cannot run a 32-bit program; making it anew" >&2
        stop_session "$2"
        rm -rf "$WINEPREFIX" || exit
        run_in_session "$2" "$3" "$4" "$5"
        status=$?
    fi
    cat "$5"
    # What follows starts a line of its own.
    if [ -n "$(tail -c 1 "$5")" ]; then
        echo
    fi
    if [ $status -eq 2 ]; then
        fail "start: wine cannot run a 32-bit program: its 32-bit part is missing (on Debian the package wine32:i386, README.md's 32-bit Windows set-up)"
    fi
    exit $status
    ;;
stop)
    [ $# -eq 2 ] || fail "stop: expected WINESERVER"
    stop_session "$2"
    ;;
*)
    fail "${1:-}: expected start or stop"
    ;;
esac
