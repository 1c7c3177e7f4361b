# Starts the table program one way and checks its bytes, status and messages.
#
#   cmake -DCASE=<case> [-DWINDOWS=1] -P table_test.cmake -- <command>
#
# The command is the program's path, behind an emulator's command line for a
# cross build. WINDOWS says the program is a Windows one: its C runtime keeps
# standard error in text mode and so writes each line end as CR LF. The cases:
#   output             plain run
#   arguments          command-line arguments are ignored
#   empty_environment  no environment variables at all
#   closed_stdin       standard input closed (POSIX shell)
#   full_device        standard output on /dev/full: reported failure
#   unbuffered_full_device  the same with stdbuf -o0, so that the first write
#                      fails, not the flush at the end
#   closed_stdout      standard output closed (POSIX shell): reported failure
#
# Under wine, closed_stdout does not hand the program a closed handle: the
# first file wine opens for itself, its working directory (read-only), takes
# descriptor 1. Each write to it fails with ERROR_INVALID_HANDLE, which the
# C runtime reports as EBADF, as the POSIX C library reports a closed one.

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
    message(FATAL_ERROR "usage: cmake -DCASE=<case> [-DWINDOWS=1] -P table_test.cmake -- <command>")
endif()
if(WINDOWS)
    set(line_end "\r\n")
else()
    set(line_end "\n")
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
# A file, since execute_process would drop the CR of a CR LF line end.
set(error_file "${CASE}.err")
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
elseif(CASE MATCHES "^(unbuffered_)?full_device$")
    if(CASE STREQUAL "unbuffered_full_device")
        set(wrapper stdbuf -o0)
    endif()
    set(output_file /dev/full)
    set(compare_output FALSE)
    set(expected_status 1)
    set(expected_error "table: write error: No space left on device${line_end}")
elseif(CASE STREQUAL "closed_stdout")
    set(wrapper sh -c "exec >&- && exec \"$@\"" table_test)
    set(expected_output "")
    set(expected_status 1)
    set(expected_error "table: write error: Bad file descriptor${line_end}")
else()
    message(FATAL_ERROR "unknown case '${CASE}'")
endif()

if(compare_output)
    file(REMOVE "${output_file}")
endif()
set(command ${wrapper} ${program} ${arguments})
execute_process(
    COMMAND ${command}
    OUTPUT_FILE "${output_file}"
    ERROR_FILE "${error_file}"
    RESULT_VARIABLE status)

set(faults "")
# Compared as hex, so that every byte counts, line ends and all.
function(check_bytes what file expected)
    file(READ "${file}" actual_hex HEX)
    string(HEX "${expected}" expected_hex)
    if(NOT actual_hex STREQUAL expected_hex)
        file(READ "${file}" actual)
        string(APPEND faults "${what}: expected\n'${expected}'\n(hex ${expected_hex})\n"
            "got\n'${actual}'\n(hex ${actual_hex})\n")
        set(faults "${faults}" PARENT_SCOPE)
    endif()
endfunction()
if(NOT status STREQUAL expected_status)
    string(APPEND faults "exit status: expected ${expected_status}, got '${status}'\n")
endif()
check_bytes("standard error" "${error_file}" "${expected_error}")
if(compare_output)
    check_bytes("standard output" "${output_file}" "${expected_output}")
endif()
if(faults)
    list(JOIN command " " shown)
    message(FATAL_ERROR "${CASE}: ${shown}\n${faults}")
endif()
