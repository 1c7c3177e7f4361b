# Runs one case of the table program's suite and checks its result:
#
#   cmake -DCASE=<concern>.<case> [-DTEST=<test>] [-D<input>=<value> ...]
#         -P driver.cmake [-- <command>]
#
# The case is the function <concern>_<case> in <concern>.cmake beside this
# file; tests/CMakeLists.txt registers it and passes the inputs it reads.
# Every case may also read:
#   PROGRAM        the command after "--": the program's path, behind its
#                  emulator's command line in a cross build
#   TARGET_SYSTEM  the system the program is built for (CMAKE_SYSTEM_NAME)
#   TEST           the test's name, which names the files that the case
#                  writes in the working folder; the case's name by default
# expected_table() gives a case the table that the program must write, from
# its arithmetic, and write_error and write_error_status the program's
# message and status where it cannot; check_bytes() compares a file's bytes
# with the expected ones;
# expect_cmake_failure() runs CMake where it must refuse, and
# expect_success() a command that must succeed. A case reports what it
# finds wrong with fault(), under what fault_context() says it is about.
# The driver fails the test with those faults, or else ends with the line
# "table_test: <case> checked", which the test requires, so
# that a test whose driver never ran cannot pass.

cmake_minimum_required(VERSION 3.21)

if(NOT CASE MATCHES "^([a-z]+)\\.([a-z_]+)$")
    message(FATAL_ERROR "CASE: expected <concern>.<case>, got '${CASE}'")
endif()
set(case_file "${CMAKE_CURRENT_LIST_DIR}/${CMAKE_MATCH_1}.cmake")
set(case_function "${CMAKE_MATCH_1}_${CMAKE_MATCH_2}")
if(NOT TEST)
    set(TEST "${CASE}")
endif()

set(PROGRAM "")
set(seen_separator FALSE)
math(EXPR last_arg "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last_arg})
    if(seen_separator)
        list(APPEND PROGRAM "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(seen_separator TRUE)
    endif()
endforeach()

# Adds a line made of the arguments, joined as they stand (a ";" in one
# stays), to the case's faults, under the context that they are about.
function(fault)
    get_property(context GLOBAL PROPERTY table_test_context)
    get_property(reported GLOBAL PROPERTY table_test_reported_context)
    if(NOT context STREQUAL reported AND NOT context STREQUAL "")
        set_property(GLOBAL APPEND_STRING PROPERTY table_test_faults "${context}\n")
        set_property(GLOBAL PROPERTY table_test_reported_context "${context}")
    endif()
    set(line "")
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE ${last})
        string(APPEND line "${ARGV${i}}")
    endforeach()
    set_property(GLOBAL APPEND_STRING PROPERTY table_test_faults "  ${line}\n")
endfunction()

# Says what the faults that follow are about, such as the command that a
# case ran; the report shows it above them.
function(fault_context text)
    set_property(GLOBAL PROPERTY table_test_context "${text}")
endfunction()

# Bytes as hex, shown as text: CR, LF, tab and backslash escaped, other
# bytes outside printable ASCII as \xNN.
function(show_hex hex out)
    set(text "")
    string(LENGTH "${hex}" length)
    set(i 0)
    while(i LESS length)
        string(SUBSTRING "${hex}" ${i} 2 byte)
        math(EXPR code "0x${byte}")
        if(byte STREQUAL "0d")
            string(APPEND text "\\r")
        elseif(byte STREQUAL "0a")
            string(APPEND text "\\n")
        elseif(byte STREQUAL "09")
            string(APPEND text "\\t")
        elseif(byte STREQUAL "5c")
            string(APPEND text "\\\\")
        elseif(code GREATER_EQUAL 32 AND code LESS 127)
            string(ASCII ${code} char)
            string(APPEND text "${char}")
        else()
            string(APPEND text "\\x${byte}")
        endif()
        math(EXPR i "${i} + 2")
    endwhile()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Compares the bytes of FILE with EXPECTED; a difference is reported by the
# offset of its first byte, counted from 0, with a few bytes on each side.
function(check_bytes what file expected)
    file(READ "${file}" actual_hex HEX)
    string(HEX "${expected}" expected_hex)
    if(actual_hex STREQUAL expected_hex)
        return()
    endif()
    string(LENGTH "${expected_hex}" expected_digits)
    string(LENGTH "${actual_hex}" actual_digits)
    set(offset 0)
    while(offset LESS expected_digits AND offset LESS actual_digits)
        string(SUBSTRING "${expected_hex}" ${offset} 2 expected_byte)
        string(SUBSTRING "${actual_hex}" ${offset} 2 actual_byte)
        if(NOT expected_byte STREQUAL actual_byte)
            break()
        endif()
        math(EXPR offset "${offset} + 2")
    endwhile()
    set(margin 16)
    math(EXPR from "${offset} - ${margin}")
    if(from LESS 0)
        set(from 0)
    endif()
    math(EXPR span "${offset} - ${from} + ${margin} + 2")
    string(SUBSTRING "${expected_hex}" ${from} ${span} expected_part)
    string(SUBSTRING "${actual_hex}" ${from} ${span} actual_part)
    show_hex("${expected_part}" expected_text)
    show_hex("${actual_part}" actual_text)
    math(EXPR byte "${offset} / 2")
    math(EXPR first "${from} / 2")
    math(EXPR expected_bytes "${expected_digits} / 2")
    math(EXPR actual_bytes "${actual_digits} / 2")
    fault("${what}: differs at byte ${byte} (${expected_bytes} bytes expected, "
        "${actual_bytes} written); from byte ${first}:\n"
        "  expected \"${expected_text}\"\n  written  \"${actual_text}\"")
endfunction()

# Runs COMMAND..., a run of CMake that must fail, and requires that it
# fails saying TEXT, however CMake wrapped the lines of its message; sets
# OUT to what it wrote, each run of spaces and line breaks made one space.
# It fails by exiting with a status other than 0: a run ended by a signal,
# whose status CMake gives by the signal's name, did not refuse but crashed.
function(expect_cmake_failure text out)
    list(JOIN ARGN " " command)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0)
        fault("${command}: succeeded, and was to fail")
    elseif(NOT status MATCHES "^[0-9]+$")
        fault("${command}: ended by '${status}', where it was to exit with a failure")
    endif()
    string(REGEX REPLACE "[ \n]+" " " log "${log}")
    string(FIND "${log}" "${text}" found)
    if(found LESS 0)
        fault("${command}: expected it to say \"${text}\", got:\n${log}")
    endif()
    set(${out} "${log}" PARENT_SCOPE)
endfunction()

# Runs COMMAND..., which must succeed, and sets OUT to whether it did, and
# LOG to what it wrote; where it failed, reports that with what it wrote.
# Success is status 0 alone: a run ended by a signal has its name instead.
function(expect_success out log)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    set(${out} TRUE PARENT_SCOPE)
    set(${log} "${output}" PARENT_SCOPE)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        fault("${command}: failed (${status}):\n${output}")
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Sets OUT to the table that the program must write, from integer arithmetic
# alone: b^4 + a^2 for a from 1 to 10 and, for each a, b from 1 to 10, each
# value followed by one space.
function(expected_table out)
    set(table "")
    foreach(a RANGE 1 10)
        foreach(b RANGE 1 10)
            math(EXPR value "${b} * ${b} * ${b} * ${b} + ${a} * ${a}")
            string(APPEND table "${value} ")
        endforeach()
    endforeach()
    set(${out} "${table}" PARENT_SCOPE)
endfunction()

# The program's message where it cannot write or close its output, before
# the reason, and its exit status then: the program's cases expect them, and
# the documents must give them (docs.manual_diagnostic, docs.write_error).
set(write_error "table: write error:")
set(write_error_status 1)

if(NOT EXISTS "${case_file}")
    message(FATAL_ERROR "unknown case '${CASE}': there is no ${case_file}")
endif()
include("${case_file}")
if(NOT COMMAND "${case_function}")
    message(FATAL_ERROR "unknown case '${CASE}': ${case_file} has no ${case_function}")
endif()
cmake_language(CALL "${case_function}")

get_property(faults GLOBAL PROPERTY table_test_faults)
if(faults)
    message(FATAL_ERROR "${CASE}:\n${faults}")
endif()
message("table_test: ${CASE} checked")
