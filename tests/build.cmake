# The build as a builder configures it. Inputs, besides the driver's, where
# a case uses them:
#   SOURCE_DIR          the sources
#   GENERATOR, GENERATOR_PLATFORM, GENERATOR_TOOLSET  the build's generator,
#                       with the platform (-A) and toolset (-T) it was given
#   TOOLCHAIN_FILE      the build's toolchain file, as an absolute path, where
#                       it has one
#   BUILD_TYPE          the build's CMAKE_BUILD_TYPE, where it has one
#   BUILD_DIR, CONFIG   the build's folder and the configuration under test
#   HOST_BOUND          the tests that the build says need a POSIX or a Linux
#                       host, "|" between them, named as not_registered names
#   CTEST               the ctest program
#   COMPILE_COMMANDS    the build's compile_commands.json
#   SOURCE              the program's source file
#   STANDARD_FLAG       the flag by which CMake asks this compiler for the
#                       build's C++ standard, with or without extensions

# Sets OUT to the command of a scratch configure, of the sources at SOURCES
# (SOURCE_DIR by default) into FOLDER (<TEST>.scratch by default), and makes
# <TEST>.scratch anew: as the build was configured, with the further
# arguments ARGS. A test's missing tool is the build's own configure step's
# to report, so the scratch one leaves such a test out. The compiler's
# temporary files go into <TEST>.scratch.tmp, not /tmp.
function(scratch_configure out)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "SOURCES;FOLDER" "")
    set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch")
    if(NOT arg_SOURCES)
        set(arg_SOURCES "${SOURCE_DIR}")
    endif()
    if(NOT arg_FOLDER)
        set(arg_FOLDER "${scratch}")
    endif()
    file(REMOVE_RECURSE "${scratch}" "${scratch}.tmp")
    file(MAKE_DIRECTORY "${scratch}.tmp")
    set(ENV{TMPDIR} "${scratch}.tmp")
    set(command "${CMAKE_COMMAND}" -S "${arg_SOURCES}" -B "${arg_FOLDER}" -G "${GENERATOR}"
        -DTABLE_REQUIRE_ALL_TESTS=OFF)
    if(GENERATOR_PLATFORM)
        list(APPEND command -A "${GENERATOR_PLATFORM}")
    endif()
    if(GENERATOR_TOOLSET)
        list(APPEND command -T "${GENERATOR_TOOLSET}")
    endif()
    if(TOOLCHAIN_FILE)
        list(APPEND command "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
    endif()
    if(BUILD_TYPE)
        list(APPEND command "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}")
    endif()
    list(APPEND command ${arg_UNPARSED_ARGUMENTS})
    set(${out} "${command}" PARENT_SCOPE)
endfunction()

# Runs the configure COMMAND..., which must succeed, and sets OK to whether
# it did and LOG to what it wrote, each run of spaces and line breaks made
# one space, since CMake may wrap a warning's lines; the faults that follow
# are reported under the command.
function(configure_folded ok log)
    expect_success(configured output ${ARGN})
    list(JOIN ARGN " " context)
    fault_context("${context}")
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(${ok} ${configured} PARENT_SCOPE)
    set(${log} "${output}" PARENT_SCOPE)
endfunction()

# Sets OUT to a folder in <TEST>.scratch whose name holds each character
# that a glob or a regular expression reads, [ ] * ? + . ( ) ^ $, so that a
# pattern made of a path within it, unescaped, matches nothing there or, in
# a pattern_decoys folder beside it, something else. A Windows host allows
# no * or ? in a name, and CMake's
# Ninja generators (3.25) give a build folder whose path holds a $ no
# package or install target (BUILDING.md's Paths). No path holds a ;, which
# CMake reads as a list separator.
function(pattern_folder out)
    set(name "t[1]")
    if(NOT CMAKE_HOST_WIN32)
        string(APPEND name "*?")
    endif()
    string(APPEND name "+.()^")
    if(NOT GENERATOR MATCHES "Ninja")
        string(APPEND name "$")
    endif()
    set(${out} "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch/${name}" PARENT_SCOPE)
endfunction()

# Sets OUT to the folders beside the pattern_folder FOLDER whose names a
# glob made of FOLDER's path matches only where it leaves a * or a ?
# unescaped: FOLDER's name with its * or its ? made a !. None where the
# name holds neither.
function(pattern_decoys folder out)
    get_filename_component(parent "${folder}" DIRECTORY)
    get_filename_component(name "${folder}" NAME)
    set(decoys "")
    foreach(wildcard * ?)
        string(FIND "${name}" "${wildcard}" at)
        if(at GREATER_EQUAL 0)
            string(REPLACE "${wildcard}" "!" decoy "${name}")
            list(APPEND decoys "${parent}/${decoy}")
        endif()
    endforeach()
    set(${out} "${decoys}" PARENT_SCOPE)
endfunction()

# Copies what a configure and a build read of the sources at SOURCE_DIR
# into the folder DESTINATION, which it makes.
function(copy_sources destination)
    file(MAKE_DIRECTORY "${destination}")
    foreach(entry CMakeLists.txt LICENSE NEWS.md README.md main.cpp table.1.in cmake tests)
        file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${destination}")
    endforeach()
endfunction()

# Sets OUT to the names of the tests that the build in FOLDER registers for
# the configuration CONFIG, as ctest lists them.
function(registered_tests folder out)
    execute_process(COMMAND "${CTEST}" --test-dir "${folder}" -C "${CONFIG}" -N
        OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "Test +#[0-9]+: [^ \n]+" lines "${listing}")
    list(TRANSFORM lines REPLACE "^Test +#[0-9]+: " "")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Removes what scratch_configure made.
function(remove_scratch)
    file(REMOVE_RECURSE "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch"
        "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch.tmp")
endfunction()

# A Windows build told to link dynamically (TABLE_STATIC=OFF) is refused
# when it is configured, with the reason: the scratch configure fails and
# says that table.exe must be linked statically.
function(build_refuses_dynamic_windows)
    scratch_configure(command -DTABLE_STATIC=OFF)
    expect_cmake_failure("table: table.exe must be linked statically" log ${command})
    remove_scratch()
endfunction()

# A configure with the toolchain file of the 32-bit Windows build that
# cannot find its cross compiler (no PATH at all) stops and says what to
# install, on any build.
function(build_missing_cross_compiler)
    scratch_configure(command "-DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/i686-w64-mingw32.cmake")
    set(ENV{PATH} "")
    string(CONCAT refusal "table: cannot find the cross compiler i686-w64-mingw32-g++: "
        "the 32-bit Windows build needs mingw-w64's C++ compiler, on Debian the package "
        "g++-mingw-w64-i686 (README.md's 32-bit Windows set-up)")
    expect_cmake_failure("${refusal}" log ${command})
    remove_scratch()
endfunction()

# The case accounting of tests/CMakeLists.txt sees the case files wherever
# the sources lie, and those alone: a copy of the sources in a
# pattern_folder, with a case function added to its tests/docs.cmake that
# no test runs and not_registered does not name, stops its configure and
# names that case; the copy as it is configures, with such a case in a
# tests/docs.cmake of each pattern_decoys folder.
function(build_pattern_characters_in_paths)
    pattern_folder(folder)
    scratch_configure(command SOURCES "${folder}/sources" FOLDER "${folder}/build")
    copy_sources("${folder}/sources")
    set(case_run_by_no_test "\n# Run by no test.\nfunction(docs_run_by_no_test)\nendfunction()\n")
    file(APPEND "${folder}/sources/tests/docs.cmake" "${case_run_by_no_test}")
    string(CONCAT refusal "table: tests/docs.cmake has the case docs.run_by_no_test, "
        "which no test runs and not_registered does not name")
    expect_cmake_failure("${refusal}" log ${command})

    # Put back whatever the file's time: file(COPY) leaves alone a file whose
    # time is within a second of its source's, as the appended copy's can be.
    file(COPY_FILE "${SOURCE_DIR}/tests/docs.cmake" "${folder}/sources/tests/docs.cmake")
    pattern_decoys("${folder}" decoys)
    foreach(decoy IN LISTS decoys)
        file(WRITE "${decoy}/sources/tests/docs.cmake" "${case_run_by_no_test}")
    endforeach()
    fault_context("with the decoys ${decoys}")
    expect_success(configured log ${command})
    remove_scratch()
endfunction()

# The sources configure given a Windows host's variables, as far as a
# configure on this host can stand for one by a Windows CMake: the scratch
# configure, with CMAKE_PROJECT_INCLUDE giving the host Windows' variables
# right after project(), in place of Unix's, completes. Each test
# that this build registers is registered there too or named there as not
# registered, at the verbose level (by its name, by a name ending in * that
# it begins with, or as one of "the <concern> tests"); and none of
# HOST_BOUND ("|" between them), the tests that this build says need a
# POSIX or a Linux host, named in the same ways, is registered there.
function(build_windows_host)
    set(host_file "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.host.cmake")
    file(WRITE "${host_file}" "set(CMAKE_HOST_WIN32 1)\nset(CMAKE_HOST_SYSTEM_NAME Windows)\n")
    foreach(unix UNIX LINUX APPLE BSD SOLARIS)
        file(APPEND "${host_file}" "unset(CMAKE_HOST_${unix})\n")
    endforeach()
    # A test that cannot apply to a build is named at the verbose level.
    scratch_configure(command "-DCMAKE_PROJECT_INCLUDE=${host_file}" --log-level=VERBOSE)
    configure_folded(configured log ${command})
    if(NOT configured)
        return()
    endif()
    not_registered_names("${log}" named)
    string(REPLACE "|" ";" host_bound "${HOST_BOUND}")
    registered_tests("${BUILD_DIR}" here)
    registered_tests("${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch" there)
    foreach(test IN LISTS here)
        names_test("${test}" "${named}" is_named)
        if(NOT test IN_LIST there AND NOT is_named)
            fault("${test}: neither registered nor named as not registered")
        endif()
    endforeach()
    foreach(test IN LISTS there)
        names_test("${test}" "${host_bound}" is_bound)
        if(is_bound)
            fault("${test}: registered, and it needs a POSIX or a Linux host")
        endif()
    endforeach()
    remove_scratch()
endfunction()

# Sets OUT to the tests that TEXT's lines "table: not registered: <tests>
# (<why>)" name.
function(not_registered_names text out)
    string(REGEX MATCHALL "table: not registered: [^()]+ \\(" lines "${text}")
    set(named "")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^table: not registered: (.*) \\($" "\\1" tests "${line}")
        string(REPLACE ", " ";" tests "${tests}")
        list(APPEND named ${tests})
    endforeach()
    set(${out} "${named}" PARENT_SCOPE)
endfunction()

# A configure that finds no groff and no strace says, for each, which
# Debian package brings it, and each such package is one that README's
# set-up line installs: the scratch configure, told to ignore the folders
# of groff and strace (GROFF, STRACE) and every folder of PATH that is one
# of them by another name (/bin for /usr/bin), and given this build's
# compiler and build tool (CXX_COMPILER, MAKE_PROGRAM), which may lie there
# too, warns that each is missing and names groff-base and strace, which
# README (README) installs.
function(build_missing_tools)
    set(folders "")
    foreach(tool IN ITEMS "${GROFF}" "${STRACE}")
        get_filename_component(folder "${tool}" DIRECTORY)
        get_filename_component(folder "${folder}" REALPATH)
        list(APPEND folders "${folder}")
    endforeach()
    set(ignored "")
    set(path "$ENV{PATH}")
    string(REPLACE ":" ";" path "${path}")
    foreach(folder IN LISTS path folders)
        get_filename_component(real "${folder}" REALPATH)
        if(real IN_LIST folders)
            list(APPEND ignored "${folder}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES ignored)
    # A list, which one -D argument cannot carry; an initial cache can.
    set(initial_cache "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.cache.cmake")
    file(WRITE "${initial_cache}" "set(CMAKE_IGNORE_PATH [[${ignored}]] CACHE STRING \"\")\n")
    scratch_configure(command -C "${initial_cache}"
        "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}")
    configure_folded(configured log ${command})
    if(NOT configured)
        return()
    endif()
    file(STRINGS "${README}" setup REGEX "^apt-get install .*groff")
    string(REPLACE " " ";" setup_packages "${setup}")
    foreach(pair "groff groff-base" "strace strace")
        string(REPLACE " " ";" pair "${pair}")
        list(GET pair 0 tool)
        list(GET pair 1 package)
        set(warning "(${tool} not found; on Debian, the package ${package})")
        string(FIND "${log}" "${warning}" found)
        if(found LESS 0)
            fault("expected the warning \"${warning}\", got:\n${log}")
        endif()
        if(NOT package IN_LIST setup_packages)
            fault("${README}: the set-up line \"${setup}\" does not install ${package}")
        endif()
    endforeach()
    file(REMOVE "${initial_cache}")
    remove_scratch()
endfunction()

# A plain configure of the sources names no test that cannot apply to the
# build: it sums them up in one status line, "table: <N> tests[, and <the
# groups>,] cannot apply to this build and are not registered
# (--log-level=VERBOSE names each with its reason)", and has no such line
# where there are none. A line of it that names a test as not registered is
# the warning of a missing tool or file. A configure of the same folder with
# --log-level=VERBOSE names, with status lines, N tests and those groups
# ("the <concern> tests"). The configure is of a Debug build, where a
# single-config generator leaves out the package tests as a group too.
function(build_quiet_configure)
    scratch_configure(command -DCMAKE_BUILD_TYPE=Debug)
    expect_success(configured plain ${command})
    if(configured)
        expect_success(configured verbose ${command} --log-level=VERBOSE)
    endif()
    if(NOT configured)
        return()
    endif()
    list(JOIN command " " context)
    fault_context("${context}")
    string(REGEX MATCHALL "\n-- table: not registered: [^\n]*" named_lines "\n${plain}")
    foreach(line IN LISTS named_lines)
        string(STRIP "${line}" line)
        fault("a plain configure names a test that cannot apply to the build: ${line}")
    endforeach()
    string(CONCAT summary_pattern "\n-- table: ([^\n]+) cannot apply to this build and (is|are) "
        "not registered \\(--log-level=VERBOSE names each with its reason\\)\n")
    string(REGEX MATCHALL "${summary_pattern}" summaries "\n${plain}")
    list(LENGTH summaries summary_count)

    fault_context("${context} --log-level=VERBOSE")
    string(REGEX MATCHALL "\n-- table: not registered: [^\n]*" named_lines "\n${verbose}")
    not_registered_names("${named_lines}" named)
    set(groups "${named}")
    list(FILTER groups INCLUDE REGEX "^the [a-z]+ tests$")
    list(FILTER named EXCLUDE REGEX "^the [a-z]+ tests$")
    list(LENGTH named count)
    if(NOT named AND NOT groups)
        if(summary_count GREATER 0)
            fault("names no test that cannot apply, and a plain configure sums up some: ${summaries}")
        endif()
        remove_scratch()
        return()
    endif()
    set(shown ${named} ${groups})
    list(JOIN shown ", " shown)
    fault_context("${context} --log-level=VERBOSE names as not registered: ${shown}")
    if(NOT summary_count EQUAL 1)
        fault("a plain configure has ${summary_count} lines that sum them up, not one")
        return()
    endif()
    string(REGEX MATCH "${summary_pattern}" summary "\n${plain}")
    set(what "${CMAKE_MATCH_1}")
    set(summed 0)
    if(what MATCHES "^([0-9]+) tests?")
        set(summed ${CMAKE_MATCH_1})
    endif()
    if(NOT summed EQUAL count)
        string(STRIP "${summary}" summary)
        fault("a plain configure counts ${summed} of them: ${summary}")
    endif()
    foreach(group IN LISTS groups)
        string(FIND "${what}" "${group}" at)
        if(at LESS 0)
            string(STRIP "${summary}" summary)
            fault("a plain configure's line leaves out ${group}: ${summary}")
        endif()
    endforeach()
    remove_scratch()
endfunction()

# Sets OUT to whether one of NAMES names TEST: as TEST, as a name ending in
# * that TEST begins with, or as "the <concern> tests" for TEST's concern.
function(names_test test names out)
    string(REGEX MATCH "^[a-z]+" concern "${test}")
    set(found FALSE)
    foreach(name IN LISTS names)
        string(REGEX REPLACE "\\*$" "" prefix "${name}")
        string(FIND "${test}" "${prefix}" at)
        if(name STREQUAL test OR name STREQUAL "the ${concern} tests"
                OR (NOT prefix STREQUAL name AND at EQUAL 0))
            set(found TRUE)
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# The build compiles the program as the C++ standard that it sets: each
# entry for SOURCE in COMPILE_COMMANDS (a multi-config build has one a
# configuration) holds STANDARD_FLAG and no other flag that chooses a
# standard (-std=, --std=, /std:, -ansi), which would override it or be
# overridden.
function(build_cxx_standard)
    file(READ "${COMPILE_COMMANDS}" json)
    string(JSON count ERROR_VARIABLE error LENGTH "${json}")
    if(error)
        fault("${COMPILE_COMMANDS}: not a list of compile commands: ${error}")
        return()
    endif()
    file(TO_CMAKE_PATH "${SOURCE}" source)
    set(entries 0)
    set(index -1)
    math(EXPR last "${count} - 1")
    while(index LESS last)
        math(EXPR index "${index} + 1")
        string(JSON file ERROR_VARIABLE error GET "${json}" ${index} file)
        file(TO_CMAKE_PATH "${file}" file)
        if(error OR NOT file STREQUAL source)
            continue()
        endif()
        math(EXPR entries "${entries} + 1")
        string(JSON command ERROR_VARIABLE error GET "${json}" ${index} command)
        if(error)
            fault_context("${COMPILE_COMMANDS}")
            fault("entry ${index}, for ${source}, has no command: ${error}")
            continue()
        endif()
        fault_context("${COMPILE_COMMANDS}: ${command}")
        separate_arguments(words NATIVE_COMMAND "${command}")
        set(flags "")
        foreach(word IN LISTS words)
            if(word MATCHES "^(-ansi|[-/]-?std[=:].*)$")
                list(APPEND flags "${word}")
            endif()
        endforeach()
        if(NOT flags STREQUAL STANDARD_FLAG)
            list(JOIN flags " " shown)
            if(shown STREQUAL "")
                set(shown "none")
            endif()
            fault("standard flags: expected ${STANDARD_FLAG} alone, got ${shown}")
        endif()
    endwhile()
    if(entries EQUAL 0)
        fault_context("${COMPILE_COMMANDS}")
        fault("no entry for ${source}")
    endif()
endfunction()
