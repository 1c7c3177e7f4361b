# The driver's own checks. Each case runs the driver as a test does, on a
# program case and a stand-in program that writes the wrong thing, and
# requires the driver's verdict: a non-zero status, no closing line, and
# the report of what was wrong.

include("${CMAKE_CURRENT_LIST_DIR}/program.cmake")

# Runs the driver on the case RUN_CASE with the command COMMAND... as its
# program, and requires that it fails with a report that matches REPORT,
# a regular expression.
function(expect_driver_fails run_case report)
    set(command "${CMAKE_COMMAND}" -DCASE=${run_case} -DTEST=${TEST}.run
        -DTARGET_SYSTEM=${TARGET_SYSTEM} -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/case_driver.cmake"
        -- ${ARGN})
    list(JOIN command " " context)
    fault_context("${context}")
    execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(status EQUAL 0)
        fault("the driver's status: expected a failure, got 0")
    endif()
    if(log MATCHES "table_test: [^\n]* checked")
        fault("the driver wrote its closing line: ${CMAKE_MATCH_0}")
    endif()
    if(NOT log MATCHES "${report}")
        fault("the driver's report: expected a match for\n  ${report}\ngot:\n${log}")
    endif()
endfunction()

# "2 17,82": standard output differs at byte 4.
function(driver_sees_output)
    expect_driver_fails(program.output
        "standard output: differs at byte 4 \\(436 bytes expected, 7 written\\); from byte 0:"
        "${CMAKE_COMMAND}" -E echo_append "2 17,82")
endfunction()

# cmake -E cat of a missing file: the status, the message on standard
# error, the missing table.
function(driver_sees_status)
    expect_driver_fails(program.output
        "exit status: expected 0, got '1'.*standard error: differs at byte 0.*standard output: differs at byte 0 \\(436 bytes expected, 0 written\\)"
        "${CMAKE_COMMAND}" -E cat "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.no-such-file")
endfunction()

# A message one character off the expected one (its colon lost), with the
# status and the output that the case expects.
function(driver_sees_error_text)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.cmake")
    file(WRITE "${script}" "message(NOTICE \"table: write error No space left on device\")\n")
    expect_driver_fails(driver.write_error_run "standard error: differs at byte 18 "
        "${CMAKE_COMMAND}" -P "${script}")
endfunction()

# driver.sees_error_text's run: a program that writes nothing but the
# message of a full device, and exits with status 0.
function(driver_write_error_run)
    run_program(OUTPUT nothing ERROR "table: write error: No space left on device")
endfunction()
