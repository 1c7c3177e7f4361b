# The build as a builder configures it. Inputs, besides the driver's, where
# a case uses them:
#   SOURCE_DIR          the sources
#   GENERATOR, GENERATOR_PLATFORM, GENERATOR_TOOLSET  the build's generator,
#                       with the platform (-A) and toolset (-T) it was given
#   TOOLCHAIN_FILE      the build's toolchain file, as an absolute path, where
#                       it has one
#   COMPILE_COMMANDS    the build's compile_commands.json
#   SOURCE              the program's source file
#   STANDARD_FLAG       the flag by which CMake asks this compiler for the
#                       build's C++ standard, with or without extensions

# A Windows build told to link dynamically (TABLE_STATIC=OFF) is refused
# when it is configured, with the reason: a scratch configure of the sources
# in <TEST>.scratch, with the build's generator and toolchain file, fails
# and says that table.exe must be linked statically. The folder is removed
# afterwards.
function(build_refuses_dynamic_windows)
    set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch")
    file(REMOVE_RECURSE "${scratch}")
    set(command "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${scratch}" -G "${GENERATOR}")
    if(GENERATOR_PLATFORM)
        list(APPEND command -A "${GENERATOR_PLATFORM}")
    endif()
    if(GENERATOR_TOOLSET)
        list(APPEND command -T "${GENERATOR_TOOLSET}")
    endif()
    if(TOOLCHAIN_FILE)
        list(APPEND command "-DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE}")
    endif()
    list(APPEND command -DTABLE_STATIC=OFF)
    expect_cmake_failure("table: table.exe must be linked statically" log ${command})
    file(REMOVE_RECURSE "${scratch}")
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
