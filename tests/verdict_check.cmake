# The checks of the driver's verdict, apart from the driver so that a fault
# in its verdict cannot pass them:
#
#   cmake -DCHECK=<check> -DTEST=<test> -DRUN_CASE=<concern>.<case>
#         -DTARGET_SYSTEM=<system> -P verdict_check.cmake
#
# Each check, the function check_<check> below, runs the driver on the case
# RUN_CASE (tests/CMakeLists.txt pairs them) and a stand-in program that
# gets one thing wrong for that case, and requires the driver's verdict: a
# non-zero status, no closing line, and the report of that one thing and
# of nothing else; check_sees_other_reports sees that a check requires the
# last. The test passes on the line "verdict_check: <test> checked".

cmake_minimum_required(VERSION 3.21)

# What the driver reports of a run, each in a line of its own.
set(subjects "exit status" "standard error" "standard output")

# Runs the driver on the case RUN_CASE with the command COMMAND... as its
# program, and requires that it fails with a report that matches REPORT, a
# regular expression, and no report of any subject above that REPORT does
# not begin with.
function(expect_driver_fails report)
    set(command "${CMAKE_COMMAND}" -DCASE=${RUN_CASE} -DTEST=${TEST}.run
        -DTARGET_SYSTEM=${TARGET_SYSTEM} -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/driver.cmake"
        -- ${ARGN})
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    set(faults "")
    if(status EQUAL 0)
        string(APPEND faults "  the driver's status: expected a failure, got 0\n")
    endif()
    if(log MATCHES "table_test: [^\n]* checked")
        string(APPEND faults "  the driver wrote its closing line: ${CMAKE_MATCH_0}\n")
    endif()
    if(NOT log MATCHES "${report}")
        string(APPEND faults "  the driver's report: expected a match for\n    ${report}\n")
    endif()
    foreach(other IN LISTS subjects)
        string(FIND "${report}" "${other}: " at)
        if(NOT at EQUAL 0 AND log MATCHES "${other}: ")
            string(APPEND faults "  the driver's report: expected nothing of the ${other}\n")
        endif()
    endforeach()
    if(faults)
        list(JOIN command " " context)
        message(FATAL_ERROR "${TEST}: ${context}\n${faults}the driver wrote:\n${log}")
    endif()
endfunction()

# Writes a script that writes TEXT on standard error, and sets OUT to the
# command that runs it, which exits with status 0.
function(error_writer text out)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.cmake")
    file(WRITE "${script}" "message(NOTICE \"${text}\")\n")
    set(${out} "${CMAKE_COMMAND}" -P "${script}" PARENT_SCOPE)
endfunction()

# For program.output: "2 17,82", with status 0 and nothing on standard
# error; standard output differs at byte 4.
function(check_sees_output)
    expect_driver_fails(
        "standard output: differs at byte 4 \\(436 bytes expected, 7 written\\); from byte 0:"
        "${CMAKE_COMMAND}" -E echo_append "2 17,82")
endfunction()

# For program.output: the table's first three values, each with its space,
# and no more, so that an output that stops short of the table, though all
# that it holds is right, is seen.
function(check_sees_shorter_output)
    expect_driver_fails("standard output: differs at byte 8 \\(436 bytes expected, 8 written\\)"
        "${CMAKE_COMMAND}" -E echo_append "2 17 82 ")
endfunction()

# For verdict.echoed_table: cmake -E echo, which writes its argument, the
# table, and then a line break, so that an output that begins with all
# that is expected and goes on is seen.
function(check_sees_longer_output)
    expect_driver_fails("standard output: differs at byte 436 \\(436 bytes expected, "
        "${CMAKE_COMMAND}" -E echo)
endfunction()

# For verdict.silent_run: a line break where nothing is expected.
function(check_sees_unexpected_output)
    expect_driver_fails("standard output: differs at byte 0 \\(0 bytes expected, 1 written\\)"
        "${CMAKE_COMMAND}" -E echo "")
endfunction()

# For verdict.silent_run: cmake -E false, which writes nothing, as the case
# expects, but exits with status 1. (Before CMake 3.29 a script cannot exit
# with 1 and write nothing, so the stand-in cannot write the table.)
function(check_sees_status)
    expect_driver_fails("exit status: expected 0, got '1'"
        "${CMAKE_COMMAND}" -E false)
endfunction()

# For verdict.failed_run: status 11, which begins and ends with the 1 that
# the case expects, and nothing written.
function(check_sees_status_prefix)
    expect_driver_fails("exit status: expected 1, got '11'" sh -c "exit 11")
endfunction()

# For verdict.silent_run: a run that writes nothing, as the case expects,
# and ends by SIGSEGV, whose status is no number.
function(check_sees_signal)
    expect_driver_fails("exit status: expected 0, got '[^0-9']" sh -c "kill -SEGV $$")
endfunction()

# For verdict.piped_run, which expects the end by SIGPIPE: a run that ends
# by another signal, SIGSEGV.
function(check_sees_other_signal)
    expect_driver_fails("exit status: expected SIGPIPE, got '[^0-9']" sh -c "kill -SEGV $$")
endfunction()

# For verdict.write_error: a message one character off the expected one,
# its colon lost, with the status and the output that the case expects.
function(check_sees_error_text)
    error_writer("table: write error No space left on device" command)
    expect_driver_fails("standard error: differs at byte 18 " ${command})
endfunction()

# For verdict.silent_run, which expects no message: a line on standard
# error, with the status and the output that the case expects.
function(check_sees_stray_error)
    error_writer("table: stray" command)
    expect_driver_fails("standard error: differs at byte 0 \\(0 bytes expected, 13 written\\)"
        ${command})
endfunction()

# For verdict.failing_command, whose command must succeed: cmake -E false.
function(check_sees_failed_command)
    expect_driver_fails(" -E false: failed \\(1\\)" "${CMAKE_COMMAND}" -E false)
endfunction()

# For verdict.failing_command: a command ended by SIGSEGV.
function(check_sees_command_signal)
    expect_driver_fails("kill -SEGV [$][$]: failed \\([^0-9]" sh -c "kill -SEGV $$")
endfunction()

# For verdict.refused_command, whose run must fail saying "table: refused":
# one that says it and exits with status 0.
function(check_sees_successful_refusal)
    expect_driver_fails("table: refused: succeeded, and was to fail"
        "${CMAKE_COMMAND}" -E echo "table: refused")
endfunction()

# For verdict.refused_command: one that fails and says nothing.
function(check_sees_missing_refusal)
    expect_driver_fails(" -E false: expected it to say \"table: refused\", got:"
        "${CMAKE_COMMAND}" -E false)
endfunction()

# For verdict.refused_command: one that says it and ends by SIGSEGV.
function(check_sees_refusal_signal)
    expect_driver_fails(": ended by '[^0-9'][^']*', where it was to exit with a failure"
        sh -c "echo 'table: refused' >&2 && kill -SEGV $$")
endfunction()

# This file's own verdict: sees_status run for program.output, for which
# cmake -E false also writes none of the table, fails, and names the
# output. It runs as a process of its own.
function(check_sees_other_reports)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DCHECK=sees_status -DTEST=${TEST}.inner
            -DRUN_CASE=program.output -DTARGET_SYSTEM=${TARGET_SYSTEM}
            -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0 OR NOT log MATCHES "expected nothing of the standard output")
        message(FATAL_ERROR "${TEST}: sees_status passed for program.output, or named no report "
            "of the standard output, where the driver reported both (${status}):\n${log}")
    endif()
endfunction()

if(NOT COMMAND "check_${CHECK}")
    message(FATAL_ERROR "unknown check '${CHECK}'")
endif()
cmake_language(CALL "check_${CHECK}")
message("verdict_check: ${TEST} checked")
