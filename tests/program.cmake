# Runs of the table program: each case runs it with run_program and says
# what the run sets up and what it expects. Inputs, besides the driver's:
# the tools that program_cases in tests/CMakeLists.txt gives a case, each
# named after its program in upper case (STRACE for strace).

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/glob_escape.cmake")

# Runs PROGRAM and checks its exit status, its standard error byte for byte
# and what it wrote:
#   WRAPPER <command>...   run in front of the program
#   ARGUMENTS <arg>...     passed to the program
#   INPUT_FILE <file>      its standard input; by default the driver's
#   OUTPUT_FILE <file>     its standard output; by default <TEST>.out
#   TIMEOUT <seconds>      the time the run may take
#   STATUS <status>        the expected status, 0 by default, or the name
#                          of the signal that ends it, such as SIGPIPE
#   ERROR <message>        the one line expected on standard error, where
#                          there is one
#   OUTPUT table|nothing|unchecked  what the output file must hold: the
#                          table (the default) or nothing; unchecked where
#                          the output is not a file that can be read back
function(run_program)
    cmake_parse_arguments(PARSE_ARGV 0 run ""
        "INPUT_FILE;OUTPUT_FILE;TIMEOUT;STATUS;ERROR;OUTPUT" "WRAPPER;ARGUMENTS")
    if(NOT PROGRAM)
        message(FATAL_ERROR "${CASE}: the program's command is missing after --")
    endif()
    if(NOT DEFINED run_STATUS)
        set(run_STATUS 0)
    endif()
    if(NOT DEFINED run_OUTPUT)
        set(run_OUTPUT table)
    endif()
    if(NOT run_OUTPUT_FILE)
        set(run_OUTPUT_FILE "${TEST}.out")
    endif()
    if(NOT run_OUTPUT STREQUAL "unchecked")
        file(REMOVE "${run_OUTPUT_FILE}")
    endif()
    set(options OUTPUT_FILE "${run_OUTPUT_FILE}")
    if(run_INPUT_FILE)
        list(APPEND options INPUT_FILE "${run_INPUT_FILE}")
    endif()
    if(run_TIMEOUT)
        list(APPEND options TIMEOUT "${run_TIMEOUT}")
    endif()
    # A file, since execute_process would drop the CR of a CR LF line end.
    set(error_file "${TEST}.err")
    set(command ${run_WRAPPER} ${PROGRAM} ${run_ARGUMENTS})
    list(JOIN command " " context)
    fault_context("${context}")
    execute_process(COMMAND ${command} ${options}
        ERROR_FILE "${error_file}" RESULT_VARIABLE status)

    if(NOT status STREQUAL run_STATUS)
        fault("exit status: expected ${run_STATUS}, got '${status}'")
    endif()
    set(expected_error "")
    if(DEFINED run_ERROR)
        # The Windows C runtime writes standard error in text mode.
        if(TARGET_SYSTEM STREQUAL "Windows")
            set(expected_error "${run_ERROR}\r\n")
        else()
            set(expected_error "${run_ERROR}\n")
        endif()
    endif()
    check_bytes("standard error" "${error_file}" "${expected_error}")
    if(run_OUTPUT STREQUAL "table")
        expected_table(table)
        check_bytes("standard output" "${run_OUTPUT_FILE}" "${table}")
    elseif(run_OUTPUT STREQUAL "nothing")
        check_bytes("standard output" "${run_OUTPUT_FILE}" "")
    elseif(NOT run_OUTPUT STREQUAL "unchecked")
        message(FATAL_ERROR "run_program: OUTPUT must be table, nothing or unchecked")
    endif()
endfunction()

# Makes a new FIFO, <TEST>.fifo, and sets OUT to its name.
function(make_fifo out)
    set(fifo "${TEST}.fifo")
    file(REMOVE "${fifo}")
    execute_process(COMMAND "${MKFIFO}" "${fifo}" COMMAND_ERROR_IS_FATAL ANY)
    set(${out} "${fifo}" PARENT_SCOPE)
endfunction()

# A plain run: the table, nothing on standard error, status 0.
function(program_output)
    run_program()
endfunction()

# Command-line arguments change nothing: neither several together nor any
# that a user might type alone to ask for help or a version, or to end the
# options.
function(program_arguments)
    run_program(ARGUMENTS --help --version -x "two words" -)
    foreach(argument --help --version -h -V --)
        run_program(ARGUMENTS ${argument})
    endforeach()
endfunction()

# Nor does starting it with no environment at all (under wine, wine still
# hands it variables of its own).
function(program_empty_environment)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E environment OUTPUT_VARIABLE environment)
    string(REGEX MATCHALL "(^|\n)[^=\n]+" names "${environment}")
    foreach(name IN LISTS names)
        string(STRIP "${name}" name)
        unset(ENV{${name}})
    endforeach()
    execute_process(COMMAND "${CMAKE_COMMAND}" -E environment OUTPUT_VARIABLE environment)
    if(NOT environment STREQUAL "")
        message(FATAL_ERROR "could not empty the environment; left:\n${environment}")
    endif()
    run_program()
endfunction()

# Nor what a user's shell exports: the terminal's size and type, a UTF-8
# locale, POSIX mode.
function(program_user_environment)
    set(ENV{COLUMNS} 80)
    set(ENV{LINES} 24)
    set(ENV{TERM} xterm-256color)
    set(ENV{LANG} en_US.UTF-8)
    set(ENV{LC_ALL} C.UTF-8)
    set(ENV{POSIXLY_CORRECT} 1)
    run_program()
endfunction()

# Nor any variable that the program's own code names: each word of
# main.cpp's object file (PROGRAM_OBJECT), of its strings and its symbols,
# that could name a variable is set to 1, as a user sets NO_COLOR; so that
# a read of one by a name that the object holds as a string fails here,
# even where the program reads it from main's envp, which
# binary.no_environment cannot see. (A name that the compiler folds into
# its code, as it may a short or a wide one, is not in the object's
# strings.) Names that the C library and wine read for themselves (LD_*,
# MALLOC_*, GLIBC_*, WINE*) are left alone, lest they print or fail on
# their own.
function(program_named_environment)
    file(STRINGS "${PROGRAM_OBJECT}" strings)
    set(names "")
    foreach(string IN LISTS strings)
        string(REGEX MATCHALL "[A-Za-z_][A-Za-z0-9_]*" words "${string}")
        list(APPEND names ${words})
    endforeach()
    list(FILTER names EXCLUDE REGEX "^(LD_|MALLOC_|GLIBC_|WINE)")
    list(REMOVE_DUPLICATES names)
    if(NOT names)
        fault("${PROGRAM_OBJECT}: no word that could name a variable")
    endif()
    foreach(name IN LISTS names)
        set(ENV{${name}} 1)
    endforeach()
    run_program()
    get_property(faults GLOBAL PROPERTY table_test_faults)
    if(faults)
        list(JOIN names " " shown)
        fault("with each of these set to 1: ${shown}")
    endif()
endfunction()

# Nor a user's locale that groups thousands, as German does (1.297): the
# table and, on a full device, the message are those of any other locale.
# localedef makes de_DE.UTF-8 in a folder of the case's own, which LOCPATH
# chooses; under wine, LANG makes the Windows locale German. Where this
# case cannot see a stream imbued with the user's locale:
#   - a statically linked libstdc++ (GCC 12) leaves the stream ungrouped
#     even in such a locale, so there only the C library's locale shows
#     (setlocale: a German message); the dynamic build's case sees the
#     stream's;
#   - MinGW's libstdc++ knows no locale by name but "C", so under wine a
#     program that asks for the user's locale fails at its start, in every
#     case; and the Windows C runtime's messages and numbers do not change
#     with setlocale.
function(program_grouping_locale)
    set(locales "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.locales")
    file(REMOVE_RECURSE "${locales}")
    file(MAKE_DIRECTORY "${locales}")
    execute_process(COMMAND "${LOCALEDEF}" -i de_DE -f UTF-8 "${locales}/de_DE.UTF-8"
        COMMAND_ERROR_IS_FATAL ANY)
    set(ENV{LOCPATH} "${locales}")
    set(ENV{LANG} de_DE.UTF-8)
    set(ENV{LC_ALL} de_DE.UTF-8)
    run_program()
    run_program(OUTPUT_FILE /dev/full OUTPUT unchecked
        STATUS ${write_error_status} ERROR "${write_error} No space left on device")
endfunction()

# Nor data on standard input.
function(program_stdin_data)
    run_program(INPUT_FILE "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
endfunction()

# Nor standard input closed.
function(program_closed_stdin)
    run_program(WRAPPER sh -c "exec <&- && exec \"$@\"" table_test)
endfunction()

# Nor a standard input that stays open and never delivers anything: a FIFO
# that the program itself holds open for writing, so that a read would wait
# for ever. The program writes the table and ends at once.
function(program_endless_stdin)
    make_fifo(fifo)
    run_program(WRAPPER sh -c "exec <>\"$1\" && shift && exec \"$@\"" table_test "${fifo}"
        TIMEOUT 10)
endfunction()

# Runs the program on a pseudo-terminal, as at a user's prompt: script(1)
# runs it there and passes what it writes on unchanged (a line break would
# come out as CR LF). The terminal is the program's input too, and script
# passes on to it what script reads: a FIFO that script holds open itself
# and that never delivers anything, as a user who types nothing. So the
# output echoes nothing, and a program that waits for the user runs into
# the time limit. With TRACE_LOG, strace runs the program and logs its
# writes there. The other arguments are run_program's.
function(run_on_terminal)
    cmake_parse_arguments(PARSE_ARGV 0 terminal "" "TRACE_LOG" "")
    unset(ENV{TABLE_STRACE})
    if(terminal_TRACE_LOG)
        set(ENV{TABLE_STRACE} "${STRACE}")
        set(ENV{TABLE_TRACE_LOG} "${terminal_TRACE_LOG}")
        set(ENV{TABLE_TRACE} "${write_syscalls}")
    endif()
    set(traced [[${TABLE_STRACE:+"$TABLE_STRACE" -qq -o "$TABLE_TRACE_LOG" -e trace="$TABLE_TRACE"}]])
    make_fifo(fifo)
    run_program(WRAPPER sh -c
            "exec <>\"$1\" && TABLE_PROGRAM=\"$2\" exec \"$0\" -qec 'exec ${traced} \"$TABLE_PROGRAM\"' /dev/null"
            "${SCRIPT}" "${fifo}"
        TIMEOUT 10 ${terminal_UNPARSED_ARGUMENTS})
endfunction()

# Nor a terminal on standard output. A native program only: wine makes a
# terminal a Windows console, which it draws with escape sequences of its
# own.
function(program_terminal_output)
    run_on_terminal()
endfunction()

# Nor what the output already holds: the table follows it, in a file that
# the shell opened to append to (>>), and after an earlier writer on the
# same descriptor (a wrapper that writes a line, then execs the program).
function(program_kept_output)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.kept")
    expected_table(table)
    foreach(wrapper
            "exec >>\"$1\" && shift && exec \"$@\""
            "exec >\"$1\" && shift && printf 'kept\\n' && exec \"$@\"")
        file(WRITE "${file}" "kept\n")
        run_program(WRAPPER sh -c "${wrapper}" table_test "${file}" OUTPUT nothing)
        check_bytes("${file}" "${file}" "kept\n${table}")
    endforeach()
endfunction()

# Standard output closed: the first write fails. Under wine the program does
# not get a closed handle: the first file that wine opens for itself, its
# working directory (read-only), takes descriptor 1. Each write to it fails
# with ERROR_INVALID_HANDLE, which the C runtime reports as EBADF, as the
# POSIX C library does for a closed descriptor.
function(program_closed_stdout)
    run_program(WRAPPER sh -c "exec >&- && exec \"$@\"" table_test
        OUTPUT nothing STATUS ${write_error_status} ERROR "${write_error} Bad file descriptor")
endfunction()

# Standard output is a FIFO whose only reader has gone before the program
# starts. With SIGPIPE at its default, as a user's shell leaves it, the
# first write ends the program quietly. Windows has no SIGPIPE: the write
# fails, and wine's C runtime gives EINVAL for it.
function(program_reader_gone)
    make_fifo(fifo)
    set(wrapper sh -c "exec 3<>\"$1\" && exec >\"$1\" && exec 3<&- && shift && exec \"$@\""
        table_test "${fifo}")
    if(TARGET_SYSTEM STREQUAL "Windows")
        run_program(WRAPPER ${wrapper} OUTPUT unchecked
            STATUS ${write_error_status} ERROR "${write_error} Invalid argument")
    else()
        run_program(WRAPPER ${wrapper} OUTPUT unchecked STATUS SIGPIPE)
    endif()
endfunction()

# Standard output on /dev/full: the final flush fails.
function(program_full_device)
    run_program(OUTPUT_FILE /dev/full OUTPUT unchecked
        STATUS ${write_error_status} ERROR "${write_error} No space left on device")
endfunction()

# The same with stdbuf -o0, which makes the first write fail instead.
function(program_unbuffered_full_device)
    run_program(WRAPPER "${STDBUF}" -o0 OUTPUT_FILE /dev/full OUTPUT unchecked
        STATUS ${write_error_status} ERROR "${write_error} No space left on device")
endfunction()

# Runs the program under strace, which traces the system calls SYSCALLS
# (a comma-separated list) on the output file's own descriptor alone, so
# that the loader and standard error are untouched, into the log
# <TEST>.strace. With INJECT, strace makes them fail as it says (strace's
# -e inject=SYSCALLS:INJECT); with WRAPPER, strace runs that command, which
# must exec the program, in front of it; with TRACED_PATH, the calls traced
# are those on that path, where WRAPPER makes it the output. The other
# arguments are run_program's.
#
# strace follows no child process or thread. The program's own thread is
# all there is to trace: under wine, the first thread of the process that
# strace starts runs the Windows program. Following children would also
# trace the processes of a wine session that this run happens to start
# (the wine server, services, explorer) and wait for them all to end, so
# that a run would take from one second to a minute, by what ran before.
function(run_traced syscalls)
    cmake_parse_arguments(PARSE_ARGV 1 traced "" "INJECT;TRACED_PATH" "WRAPPER")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.out")
    if(NOT traced_TRACED_PATH)
        set(traced_TRACED_PATH "${output}")
    endif()
    set(options -e trace=${syscalls})
    if(traced_INJECT)
        list(APPEND options -e inject=${syscalls}:${traced_INJECT})
    endif()
    run_program(WRAPPER "${STRACE}" -qq -o "${TEST}.strace" -P "${traced_TRACED_PATH}" ${options}
            ${traced_WRAPPER}
        OUTPUT_FILE "${output}" ${traced_UNPARSED_ARGUMENTS})
endfunction()

# The system calls that write, as strace names them, and the pattern of
# their lines in its log.
set(write_syscalls write,writev,pwrite64,pwritev)
string(REPLACE "," "|" write_calls "${write_syscalls}")
set(write_line "(^|[ \t])(${write_calls})\\(")

# The table leaves in a single write: one write(2) natively, one for the
# WriteFile under wine, since the stream's buffer is flushed once. That
# keeps it whole where other writers share the file or pipe, and lets
# table | head -c 10 succeed whatever the timing. So it is on a file, and
# on a pipe: a FIFO, whose reader (cat) the wrapper starts before it makes
# the FIFO the program's output; the table itself is the file's to check.
function(program_one_write)
    run_traced(${write_syscalls})
    expect_one_write("a file")
    make_fifo(fifo)
    set(fifo "${CMAKE_CURRENT_BINARY_DIR}/${fifo}")
    run_traced(${write_syscalls} TRACED_PATH "${fifo}" OUTPUT nothing
        WRAPPER sh -c "cat \"$1\" >/dev/null & exec >\"$1\" && shift && exec \"$@\""
            table_test "${fifo}")
    expect_one_write("a pipe")
endfunction()

# Requires that the strace log <TEST>.strace holds one write, to WHERE.
function(expect_one_write where)
    file(STRINGS "${TEST}.strace" writes REGEX "${write_line}")
    list(LENGTH writes count)
    if(NOT count EQUAL 1)
        list(JOIN writes "\n    " log)
        fault("writes to ${where}: expected 1, got ${count}:\n    ${log}")
    endif()
endfunction()

# So it does on a terminal, where the C library buffers the output too
# (glibc's line buffering flushes only at a line break, and the table has
# none).
function(program_terminal_one_write)
    run_on_terminal(TRACE_LOG "${TEST}.strace")
    expect_one_write("the terminal")
endfunction()

# Unbuffered, as stdbuf -o0 makes the output of a program linked to a
# shared C library, each value and each space leaves in a write(2) of its
# own, in the table's order: two writes a value.
function(program_unbuffered_writes)
    run_traced(${write_syscalls} WRAPPER "${STDBUF}" -o0)
    file(STRINGS "${TEST}.strace" writes REGEX "${write_line}")
    expected_table(table)
    string(REGEX MATCHALL "[0-9]+| " expected "${table}")
    set(written "")
    foreach(line IN LISTS writes)
        if(line MATCHES "^write\\([0-9]+, \"([^\"]*)\", [0-9]+\\) += [0-9]+$")
            list(APPEND written "${CMAKE_MATCH_1}")
        else()
            list(APPEND written "not a whole write: ${line}")
        endif()
    endforeach()
    if(NOT written STREQUAL expected)
        list(LENGTH expected expected_count)
        list(LENGTH written count)
        list(JOIN written "|" shown)
        fault("writes to standard output: expected ${expected_count}, a value or a space "
            "each, got ${count}, \"|\" between them:\n    ${shown}")
    endif()
endfunction()

# A file system that reports a failed write only at the close: all of the
# table reached the file, and the close's reason is reported.
function(program_close_fails_eio)
    run_traced(close INJECT error=EIO
        STATUS ${write_error_status} ERROR "${write_error} Input/output error")
endfunction()

function(program_close_fails_enospc)
    run_traced(close INJECT error=ENOSPC
        STATUS ${write_error_status} ERROR "${write_error} No space left on device")
endfunction()

# A broken pipe with SIGPIPE ignored: the write fails with EPIPE and no
# signal comes.
function(program_first_write_fails_epipe)
    run_traced(write INJECT error=EPIPE:when=1
        OUTPUT nothing STATUS ${write_error_status} ERROR "${write_error} Broken pipe")
endfunction()

# On Windows, a close that fails: protected_stdout (PROGRAM's first word
# after the emulator) runs the program with a standard output whose handle
# cannot be closed. All of the table reached the file, and the C runtime
# reports the failed CloseHandle as EBADF.
function(program_close_fails_protected_handle)
    run_program(STATUS ${write_error_status} ERROR "${write_error} Bad file descriptor")
endfunction()

# wine writes nothing into its caller's home, even where a race at its
# session's start is lost: fontconfig writes a font cache into the first of
# its cache folders that it can make, and where the mkdir of one fails (as
# it does where another of wine's processes made it a moment before), it
# goes on to the next. The case's own font configuration, with an empty font
# folder of its own that has no cache yet, names the two cache folders of a
# user's that Debian's names: the XDG one, which the emulator's environment
# chooses, and ~/.fontconfig. strace makes the XDG one missing and its mkdir
# fail with EEXIST, in every process of a session of wine's that this run
# starts (--seccomp-bpf stops those processes at the traced calls alone, so
# that the session starts in about a second rather than five); the session
# that the suite shares is stopped first (WINE_SESSION: the command that
# stops it, "|" between its words), and this one after. The caller's XDG
# folders lie in its home, as a user's do, but for XDG_RUNTIME_DIR, a folder
# of its own. Before the stop, the session runs to its end the menu builder
# that the start of a session runs in the background (wine.inf's
# RunServices), so that what it would write for the caller is seen; the
# override in the emulator's environment keeps it from running. The
# caller's home and its runtime folder, empty folders of the case's, must
# stay empty.
function(program_caller_home)
    string(REPLACE "|" ";" stop_session "${WINE_SESSION}")
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.files")
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}/home" "${folder}/runtime" "${folder}/fonts")
    file(WRITE "${folder}/fonts.conf" "<?xml version=\"1.0\"?>\n<fontconfig>\n"
        "  <dir>${folder}/fonts</dir>\n"
        "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n"
        "  <cachedir>~/.fontconfig</cachedir>\n</fontconfig>\n")
    set(ENV{HOME} "${folder}/home")
    set(ENV{XDG_CACHE_HOME} "${folder}/home/.cache")
    set(ENV{XDG_CONFIG_HOME} "${folder}/home/.config")
    set(ENV{XDG_DATA_HOME} "${folder}/home/.local/share")
    set(ENV{XDG_STATE_HOME} "${folder}/home/.local/state")
    set(ENV{XDG_RUNTIME_DIR} "${folder}/runtime")
    set(ENV{FONTCONFIG_FILE} "${folder}/fonts.conf")
    # The cache folder that fontconfig tries first: XDG_CACHE_HOME's, else
    # HOME's .cache, as env(1) leaves them of the caller's, or sets or
    # unsets them (-u) in PROGRAM.
    set(variables HOME XDG_CACHE_HOME)
    foreach(variable IN LISTS variables)
        set(${variable} "$ENV{${variable}}")
    endforeach()
    set(unset_next FALSE)
    foreach(word IN LISTS PROGRAM)
        if(unset_next AND word IN_LIST variables)
            set(${word} "")
        elseif(word MATCHES "^(HOME|XDG_CACHE_HOME)=(.*)")
            set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
        endif()
        set(unset_next FALSE)
        if(word STREQUAL "-u")
            set(unset_next TRUE)
        endif()
    endforeach()
    if(XDG_CACHE_HOME STREQUAL "")
        set(XDG_CACHE_HOME "${HOME}/.cache")
    endif()
    set(lost_race "${XDG_CACHE_HOME}/fontconfig")
    execute_process(COMMAND ${stop_session} OUTPUT_QUIET ERROR_QUIET)
    run_program(WRAPPER "${STRACE}" -f --seccomp-bpf -qq -o "${TEST}.strace" -P "${lost_race}"
        -e trace=access,faccessat,faccessat2,mkdir,mkdirat
        -e inject=access,faccessat,faccessat2:error=ENOENT
        -e inject=mkdir,mkdirat:error=EEXIST)
    set(wine ${PROGRAM})
    list(REMOVE_AT wine -1)
    execute_process(COMMAND ${wine} winemenubuilder.exe -a -r OUTPUT_QUIET ERROR_QUIET)
    expect_success(stopped log ${stop_session})
    file(STRINGS "${TEST}.strace" lost REGEX "mkdir(at)?\\(.*EEXIST.*INJECTED")
    if(NOT lost)
        fault("${lost_race}: no process of the session tried to make it, so the race was not lost")
    endif()
    foreach(caller_folder home runtime)
        table_glob_escape("${folder}/${caller_folder}" pattern)
        file(GLOB_RECURSE written LIST_DIRECTORIES true RELATIVE "${folder}/${caller_folder}"
            "${pattern}/*")
        if(written)
            list(JOIN written "\n    " shown)
            fault("the caller's ${caller_folder} folder, ${folder}/${caller_folder}, holds:\n"
                "    ${shown}")
        endif()
    endforeach()
endfunction()

# The launcher that the configure step makes for a user (PROGRAM, from
# cmake/wine_launcher.cmake) writes the table and nothing else, passes
# table.exe's status and error on (with standard output FULL_DEVICE, where
# the host has one), and has ended its session of wine when it returns: then
# no server of the prefix answers wine's -k. WINESERVER is wine's server in
# the emulator's environment and WINE_SESSION the command that stops a
# session, "|" between their words; the suite's session is stopped first, as
# the launcher stops any other of the prefix.
function(program_wine_launcher)
    string(REPLACE "|" ";" stop_session "${WINE_SESSION}")
    string(REPLACE "|" ";" wineserver "${WINESERVER}")
    execute_process(COMMAND ${stop_session} OUTPUT_QUIET ERROR_QUIET)
    set(runs "table")
    if(FULL_DEVICE)
        list(APPEND runs "full")
    endif()
    foreach(run IN LISTS runs)
        if(run STREQUAL "table")
            run_program()
        else()
            run_program(OUTPUT_FILE "${FULL_DEVICE}" OUTPUT unchecked
                STATUS ${write_error_status} ERROR "${write_error} No space left on device")
        endif()
        # The server's folder in /tmp, which the prefix's file wineserver
        # names (tests/wine_session.sh), is gone with the session.
        foreach(word IN LISTS wineserver)
            if(word MATCHES "^WINEPREFIX=(.*)")
                set(named_in "${CMAKE_MATCH_1}/wineserver")
                if(EXISTS "${named_in}")
                    file(READ "${named_in}" server_folder)
                    string(STRIP "${server_folder}" server_folder)
                    if(NOT server_folder STREQUAL "" AND EXISTS "/tmp/${server_folder}")
                        fault("the server's folder /tmp/${server_folder} outlived the launcher")
                    endif()
                endif()
            endif()
        endforeach()
        execute_process(COMMAND ${wineserver} -k RESULT_VARIABLE killed
            OUTPUT_QUIET ERROR_QUIET)
        if(killed EQUAL 0)
            fault("a session of wine's was still running when the launcher returned")
        endif()
        # -k with no server leaves a server's folder, which the stop removes.
        expect_success(stopped log ${stop_session})
    endforeach()
endfunction()

# wine_session.sh (SESSION_SCRIPT) start, with stand-ins for wine and its
# server that need no wine: a prefix that wine made before its 32-bit part
# was there, whose programs fail to load (status c0000135, which wine
# reports with status 0), is made anew once, in one line that says so; and
# where a new prefix fails so too, start fails naming wine32:i386. The
# stand-in wine fails so where the prefix holds the file "old", or always
# with TABLE_NO_WINE32 set, and otherwise makes the prefix and writes "ok".
function(program_remade_prefix)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.files")
    file(REMOVE_RECURSE "${folder}")
    file(MAKE_DIRECTORY "${folder}/home")
    file(WRITE "${folder}/wineserver" "#!/bin/sh\n")
    file(WRITE "${folder}/wine" [=[#!/bin/sh
if [ -e "$WINEPREFIX/old" ] || [ -n "${TABLE_NO_WINE32:-}" ]; then
    echo 'wine: could not load kernel32.dll, status c0000135' >&2
    exit 0
fi
mkdir -p "$WINEPREFIX" && : >"$WINEPREFIX/system.reg" && printf ok
]=])
    file(CHMOD "${folder}/wineserver" "${folder}/wine" PERMISSIONS OWNER_READ OWNER_EXECUTE)
    set(prefix "${folder}/prefix")
    set(remade "wine_session.sh: start: the prefix ${prefix} cannot run a 32-bit program; making it anew\n")
    string(CONCAT no_wine32 "wine_session.sh: start: wine cannot run a 32-bit program: its 32-bit "
        "part is missing (on Debian the package wine32:i386, README.md's 32-bit Windows set-up)\n")
    set(failed "wine: could not load kernel32.dll, status c0000135\n")
    # Each run: whether wine32 is missing, whether the prefix is an old one,
    # the status, standard output and standard error expected.
    foreach(run "old prefix" "old prefix, no wine32" "new prefix, no wine32")
        fault_context("wine_session.sh start, ${run}")
        file(REMOVE_RECURSE "${prefix}")
        set(environment "")
        if(run MATCHES "old")
            file(MAKE_DIRECTORY "${prefix}")
            file(TOUCH "${prefix}/system.reg" "${prefix}/old")
        endif()
        if(run MATCHES "no wine32")
            set(environment TABLE_NO_WINE32=1)
            set(expected_status 1)
            set(expected_output "${failed}")
            set(expected_error "${no_wine32}")
        else()
            set(expected_status 0)
            set(expected_output "ok\n")
            set(expected_error "")
        endif()
        if(run MATCHES "old")
            string(PREPEND expected_error "${remade}")
        endif()
        execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINEPREFIX=${prefix}"
                "HOME=${folder}/home" ${environment}
                sh "${SESSION_SCRIPT}" start "${folder}/wineserver" "${folder}/wine"
                table.exe "${folder}/log"
            OUTPUT_FILE "${TEST}.out" ERROR_FILE "${TEST}.err" RESULT_VARIABLE status)
        if(NOT status STREQUAL expected_status)
            fault("exit status: expected ${expected_status}, got '${status}'")
        endif()
        check_bytes("standard output" "${TEST}.out" "${expected_output}")
        check_bytes("standard error" "${TEST}.err" "${expected_error}")
        if(EXISTS "${prefix}/old")
            fault("the old prefix was left as it was")
        endif()
    endforeach()
    file(REMOVE_RECURSE "${folder}")
endfunction()
