# Cross build for 32-bit x86 Windows with Debian's mingw-w64 compiler
# (package g++-mingw-w64-i686). Where wine is installed, the tests run the
# program under it; without wine the program still builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# wine keeps its state in a prefix inside the build tree, not in the home
# directory, and its caches there too (XDG_CACHE_HOME): where the system's
# font cache holds only 64-bit files, as Debian 13's does, 32-bit fontconfig
# writes one of its own, which would go into an ordinary user's ~/.cache.
# Its menu builder is off: it would write the prefix's menus and file types
# into the home directory's .config and .local. Its debug
# messages stay off standard error, but for the loader's errors, which say
# why a program could not start. TMPDIR is taken out of its environment:
# Debian 13's wine aborts or crashes whenever TMPDIR is set, to any value.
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
    set(TABLE_WINE_ENVIRONMENT ${TABLE_ENV} -u TMPDIR WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix
        XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/wine-cache
        WINEDLLOVERRIDES=winemenubuilder.exe=d WINEDEBUG=-all,err+module)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLE_WINE_ENVIRONMENT} ${TABLE_WINE})
endif()
