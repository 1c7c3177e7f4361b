# The build as a builder configures it. Inputs, besides the driver's, where
# a case uses them:
#   SOURCE_DIR          the sources
#   GENERATOR, GENERATOR_PLATFORM, GENERATOR_TOOLSET  the build's generator,
#                       with the platform (-A) and toolset (-T) it was given
#   TOOLCHAIN_FILE      the build's toolchain file, as an absolute path, where
#                       it has one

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
    list(JOIN command " " context)
    fault_context("${context}")
    execute_process(COMMAND ${command}
        RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    file(REMOVE_RECURSE "${scratch}")
    if(status EQUAL 0)
        fault("the configure succeeded")
    endif()
    # CMake wraps the lines of an error message.
    string(REGEX REPLACE "[ \n]+" " " log "${log}")
    set(refusal "table: table.exe must be linked statically")
    string(FIND "${log}" "${refusal}" found)
    if(found LESS 0)
        fault("expected the configure to say \"${refusal}\", got:\n${log}")
    endif()
endfunction()
