# Cross build for 32-bit x86 Windows with Debian's mingw-w64 compiler
# (package g++-mingw-w64-i686). Where wine is installed, the tests run the
# program under it; without wine the program still builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# CMake's own message for a missing compiler says only that it is not in the
# PATH; this one says where it comes from.
find_program(TABLE_MINGW_CXX i686-w64-mingw32-g++)
if(NOT TABLE_MINGW_CXX)
    message(FATAL_ERROR "table: cannot find the cross compiler i686-w64-mingw32-g++: "
        "the 32-bit Windows build needs mingw-w64's C++ compiler, on Debian the package "
        "g++-mingw-w64-i686 (README.md's 32-bit Windows set-up)")
endif()
set(CMAKE_CXX_COMPILER ${TABLE_MINGW_CXX})

# wine keeps its state in a prefix inside the build tree, not in the home
# directory. Whatever wine and the libraries it loads write for their user
# goes into a home of wine's own there, wine-home: HOME is set to it, and
# the caller's XDG_CACHE_HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
# XDG_STATE_HOME, which may point into the caller's home, are unset, so that
# they default into wine's. XDG_RUNTIME_DIR is left as it is: it has no
# default in a home, and nothing of wine's session writes there (the suite's
# program.caller_home holds both). fontconfig, where the system's font cache
# lacks 32-bit files, writes a cache into the first of its folders that it
# can make, falling back to one after another, all in that home. Its menu
# builder is off: it would write the prefix's menus and file types into the
# desktop's folders. Its debug messages stay off standard error, but for the
# loader's errors, which say why a program could not start. TMPDIR is taken
# out of its environment: Debian 13's wine aborts or crashes whenever TMPDIR
# is set, to any value.
# tests/wine_session.sh says where the server then keeps its folder, and
# how the suite's session of wine starts and ends.
# TABLE_WINE_ENVIRONMENT is the command that runs a program of wine's
# (wine, wineserver) with those settings.
#
# env(1) sets the variables and execs wine, so that wine gets exactly the
# descriptors the test gave it. A launcher that starts wine as a child
# (cmake -E env) holds descriptors of its own, and wine may inherit one of
# them in place of a standard output that a test closed.
find_program(TABLE_WINE wine)
find_program(TABLE_WINESERVER wineserver)
find_program(TABLE_ENV env)
if(TABLE_WINE AND TABLE_WINESERVER AND TABLE_ENV)
    set(TABLE_WINE_ENVIRONMENT ${TABLE_ENV} -u TMPDIR
        -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME
        WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix HOME=${CMAKE_BINARY_DIR}/wine-home
        WINEDLLOVERRIDES=winemenubuilder.exe=d WINEDEBUG=-all,err+module)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLE_WINE_ENVIRONMENT} ${TABLE_WINE})
endif()
