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

# A command that must succeed (PROGRAM).
function(verdict_failing_command)
    expect_success(succeeded log ${PROGRAM})
endfunction()
