# The cases that the checks of the driver's verdict (verdict_check.cmake)
# run the driver on, besides the program's, each with a stand-in program.

include("${CMAKE_CURRENT_LIST_DIR}/program.cmake")

# A run that writes nothing at all, and exits with status 0.
function(verdict_silent_run)
    run_program(OUTPUT nothing)
endfunction()

# A run that writes nothing but the message of a full device, and exits
# with status 0.
function(verdict_write_error)
    run_program(OUTPUT nothing ERROR "${write_error} No space left on device")
endfunction()

# A run given the table as its one argument, which changes nothing: it
# writes the table, as the stand-in that echoes its argument does before
# its line break.
function(verdict_echoed_table)
    expected_table(table)
    run_program(ARGUMENTS "${table}")
endfunction()

# A run that writes nothing, and exits with status 1.
function(verdict_failed_run)
    run_program(OUTPUT nothing STATUS 1)
endfunction()

# A run that writes nothing, and ends by SIGPIPE.
function(verdict_piped_run)
    run_program(OUTPUT nothing STATUS SIGPIPE)
endfunction()

# A command that must succeed (PROGRAM).
function(verdict_failing_command)
    expect_success(succeeded log ${PROGRAM})
endfunction()

# A run of CMake (PROGRAM) that must fail, saying "table: refused".
function(verdict_refused_command)
    expect_cmake_failure("table: refused" log ${PROGRAM})
endfunction()
