# Starts the table program one way and checks its bytes, status and messages.
#
#   cmake -DCASE=<case> -P table_test.cmake -- <command that runs the program>
#
# The command is the program's path, behind an emulator's command line for a
# cross build. The cases:
#   output             plain run
#   arguments          command-line arguments are ignored
#   empty_environment  no environment variables at all
#   closed_stdin       standard input closed (POSIX shell)
#   full_device        standard output on /dev/full: reported failure
#   closed_stdout      standard output closed (POSIX shell): reported failure

cmake_minimum_required(VERSION 3.20)

set(program "")
set(seen_separator FALSE)
math(EXPR last_arg "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last_arg})
    if(seen_separator)
        list(APPEND program "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(seen_separator TRUE)
    endif()
endforeach()
if(NOT program)
    message(FATAL_ERROR "usage: cmake -DCASE=<case> -P table_test.cmake -- <program>")
endif()

# The table the program must write, from integer arithmetic alone.
set(table "")
foreach(a RANGE 1 10)
    foreach(b RANGE 1 10)
        math(EXPR value "${b} * ${b} * ${b} * ${b} + ${a} * ${a}")
        string(APPEND table "${value} ")
    endforeach()
endforeach()

set(wrapper "")
set(arguments "")
set(output_file "${CASE}.out")
set(compare_output TRUE)
set(expected_output "${table}")
set(expected_status 0)
set(expected_error "")

if(CASE STREQUAL "output")
elseif(CASE STREQUAL "arguments")
    set(arguments --help --version -x "two words" -)
elseif(CASE STREQUAL "empty_environment")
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
elseif(CASE STREQUAL "closed_stdin")
    set(wrapper sh -c "exec <&- && exec \"$@\"" table_test)
elseif(CASE STREQUAL "full_device")
    set(output_file /dev/full)
    set(compare_output FALSE)
    set(expected_status 1)
    set(expected_error "table: write error: No space left on device\n")
elseif(CASE STREQUAL "closed_stdout")
    set(wrapper sh -c "exec >&- && exec \"$@\"" table_test)
    set(expected_output "")
    set(expected_status 1)
    set(expected_error "table: write error: Bad file descriptor\n")
else()
    message(FATAL_ERROR "unknown case '${CASE}'")
endif()

if(compare_output)
    file(REMOVE "${output_file}")
endif()
execute_process(
    COMMAND ${wrapper} ${program} ${arguments}
    OUTPUT_FILE "${output_file}"
    ERROR_VARIABLE error
    RESULT_VARIABLE status)

set(faults "")
if(NOT status STREQUAL expected_status)
    string(APPEND faults "exit status: expected ${expected_status}, got '${status}'\n")
endif()
if(NOT error STREQUAL expected_error)
    string(APPEND faults "standard error: expected '${expected_error}', got '${error}'\n")
endif()
if(compare_output)
    # Compared as hex, so that every byte counts, line ends and all.
    file(READ "${output_file}" output_hex HEX)
    string(HEX "${expected_output}" expected_hex)
    if(NOT output_hex STREQUAL expected_hex)
        file(READ "${output_file}" output)
        string(APPEND faults "standard output: expected\n'${expected_output}'\ngot\n'${output}'\n")
    endif()
endif()
if(faults)
    message(FATAL_ERROR "${CASE}: ${program} ${arguments}\n${faults}")
endif()
