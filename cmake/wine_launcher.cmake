# The launcher of a build whose program runs under wine: <build>/wine-table
# (<build>/<config>/wine-table in a multi-config build)
# runs table.exe as the suite does, with wine's environment of the toolchain
# file (TABLE_WINE_ENVIRONMENT: the build's prefix, and wine's home in the
# build folder), in a session of its own that tests/wine_session.sh starts
# and stops. It passes on table.exe's arguments, output, error and status.
#
# A program of wine's that a run starts (the server, its services) holds the
# output that it inherits as long as the session lasts, so the session is
# started first, with its output and the prefix's first set-up in
# <build>/wine-table.log, and stopped, with every process of it gone and the
# server's folder in /tmp removed, before the launcher returns. What the
# start says is shown on standard error: all of it where it fails, else its
# own lines (wine_session.sh's). A session of
# the same prefix that runs at that time, such as the suite's, is stopped
# with it.

# Its name, which README's 32-bit Windows section runs (docs.readme_launcher).
set(TABLE_WINE_LAUNCHER_NAME wine-table)
if(NOT TABLE_WINE_ENVIRONMENT)
    return()
endif()

# Each word of the list NAME, quoted for sh, as one string in OUT.
function(table_sh_words name out)
    set(words "")
    foreach(word IN LISTS ${name})
        string(REPLACE "'" "'\\''" word "${word}")
        string(APPEND words " '${word}'")
    endforeach()
    string(STRIP "${words}" words)
    set(${out} "${words}" PARENT_SCOPE)
endfunction()

set(wine_launcher_session ${TABLE_WINE_ENVIRONMENT} sh
    ${PROJECT_SOURCE_DIR}/tests/wine_session.sh)
table_sh_words(wine_launcher_session session)
table_sh_words(TABLE_WINESERVER wineserver)
table_sh_words(TABLE_WINE wine)
set(log ${PROJECT_BINARY_DIR}/wine-table.log)
table_sh_words(log log)
table_sh_words(TABLE_WINE_ENVIRONMENT environment)
# TABLE_WINE_LAUNCHER is its path; a multi-config build has one in each
# configuration's folder.
set(TABLE_WINE_LAUNCHER ${PROJECT_BINARY_DIR}/${TABLE_WINE_LAUNCHER_NAME})
if(multi_config)
    set(TABLE_WINE_LAUNCHER ${PROJECT_BINARY_DIR}/$<CONFIG>/${TABLE_WINE_LAUNCHER_NAME})
endif()
# FILE_PERMISSIONS follows CONTENT: CMake 3.25 aborts (std::bad_alloc) where
# it comes first.
file(GENERATE OUTPUT ${TABLE_WINE_LAUNCHER} CONTENT "#!/bin/sh
# Runs table.exe under wine in a session of its own: made by the configure
# step from cmake/wine_launcher.cmake, which says how.
program='$<TARGET_FILE:table>'
messages=$(${session} start ${wineserver} ${wine} \"$program\" ${log} 2>&1) || {
    status=$?
    printf '%s\\n' \"$messages\" >&2
    ${session} stop ${wineserver} >&2
    exit $status
}
# The start's own lines, such as that it made the prefix anew.
printf '%s\\n' \"$messages\" | grep '^wine_session\\.sh: ' >&2
${environment} ${wine} \"$program\" \"$@\"
status=$?
${session} stop ${wineserver} >&2 || exit
exit $status
"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
        WORLD_READ WORLD_EXECUTE)
