# Sets SOURCE_DATE_EPOCH, the date that the release archive's entries and the
# stripped table.exe carry, unless the builder has set it:
#   - in a git checkout of these sources, the time of the last commit;
#   - elsewhere 315532800, 1980-01-01 00:00:00 UTC, the earliest date that a
#     zip entry can hold.
# The install step and cmake/cpack_package_script.cmake include it, with
# TABLE_GIT naming the git program found at configure time; once set, the
# variable stays for the rest of the process.

function(table_set_source_date_epoch)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
            message(FATAL_ERROR "table: bad SOURCE_DATE_EPOCH '$ENV{SOURCE_DATE_EPOCH}': "
                "not a number of seconds since 1970")
        endif()
        return()
    endif()
    get_filename_component(sources "${CMAKE_CURRENT_FUNCTION_LIST_DIR}" DIRECTORY)
    if(NOT EXISTS "${sources}/.git")
        set(ENV{SOURCE_DATE_EPOCH} 315532800)
        return()
    endif()
    if(NOT TABLE_GIT)
        message(FATAL_ERROR "table: cannot read the date of the last commit in ${sources}: "
            "git was not found when the build was configured\n"
            "Set SOURCE_DATE_EPOCH to choose the date yourself.")
    endif()
    execute_process(COMMAND "${TABLE_GIT}" -C "${sources}" log -1 --format=%ct
        RESULT_VARIABLE status OUTPUT_VARIABLE date ERROR_VARIABLE error
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0 OR NOT date MATCHES "^[0-9]+$")
        if(error STREQUAL "")
            set(error "${status}")
        endif()
        message(FATAL_ERROR "table: cannot read the date of the last commit in ${sources}: "
            "git: ${error}\nSet SOURCE_DATE_EPOCH to choose the date yourself.")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} "${date}")
endfunction()

table_set_source_date_epoch()
