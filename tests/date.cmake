# The rule by which a release is dated, cmake/source_date_epoch.cmake, run
# on these sources (SOURCE_DIR) or on a copy of the script in a folder of
# the case's own, which is no git checkout. GIT names the git program.

set(TABLE_GIT "${GIT}")
set(date_script "${SOURCE_DIR}/cmake/source_date_epoch.cmake")

# Copies the date script into a new folder of the case's own and sets OUT
# to the copy's path.
function(copy_date_script out)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${TEST}")
    file(REMOVE_RECURSE "${folder}")
    file(COPY "${date_script}" DESTINATION "${folder}/cmake")
    set(${out} "${folder}/cmake/source_date_epoch.cmake" PARENT_SCOPE)
endfunction()

function(expect_date expected what)
    if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL expected)
        fault("SOURCE_DATE_EPOCH: expected ${what} ${expected}, got '$ENV{SOURCE_DATE_EPOCH}'")
    endif()
endfunction()

# Runs the date script at SCRIPT in a process of its own and expects it to
# fail with an error that says EXPECTED.
function(expect_date_error script expected)
    expect_cmake_failure("${expected}" log "${CMAKE_COMMAND}" -DTABLE_GIT=${GIT} -P "${script}")
endfunction()

# SOURCE_DATE_EPOCH, where the builder sets it, wins.
function(date_builder)
    set(ENV{SOURCE_DATE_EPOCH} 1700000000)
    include("${date_script}")
    expect_date(1700000000 "the builder's")
endfunction()

# Otherwise, in a git checkout, the time of the last commit.
function(date_commit)
    unset(ENV{SOURCE_DATE_EPOCH})
    include("${date_script}")
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" show --no-patch --format=%ct HEAD
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    expect_date("${commit_time}" "the last commit's")
endfunction()

# The commit's time, not its author's: a rebase or a cherry-pick commits
# anew what was written earlier. A checkout of the case's own holds one
# commit whose two times differ.
function(date_rebased_commit)
    unset(ENV{SOURCE_DATE_EPOCH})
    copy_date_script(script)
    set(checkout "${CMAKE_CURRENT_BINARY_DIR}/${TEST}")
    set(ENV{GIT_AUTHOR_NAME} table_test)
    set(ENV{GIT_AUTHOR_EMAIL} table_test@example.invalid)
    set(ENV{GIT_AUTHOR_DATE} "@1600000000 +0000")
    set(ENV{GIT_COMMITTER_NAME} table_test)
    set(ENV{GIT_COMMITTER_EMAIL} table_test@example.invalid)
    set(ENV{GIT_COMMITTER_DATE} "@1700000000 +0000")
    foreach(git_command "init -q" "add cmake" "commit -q --no-gpg-sign -m rebased")
        separate_arguments(git_arguments UNIX_COMMAND "${git_command}")
        execute_process(COMMAND "${GIT}" -C "${checkout}" ${git_arguments}
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    include("${script}")
    expect_date(1700000000 "the commit's")
endfunction()

# Otherwise 1980-01-01.
function(date_fallback)
    unset(ENV{SOURCE_DATE_EPOCH})
    copy_date_script(script)
    include("${script}")
    expect_date(315532800 "1980-01-01 00:00:00 UTC,")
endfunction()

# A checkout that git cannot read is an error.
function(date_undatable_checkout)
    unset(ENV{SOURCE_DATE_EPOCH})
    copy_date_script(script)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${TEST}/.git" "")
    expect_date_error("${script}" "table: cannot read the date of the last commit in")
endfunction()

# So is a SOURCE_DATE_EPOCH that is not a number.
function(date_bad_source_date_epoch)
    set(ENV{SOURCE_DATE_EPOCH} "2023-11-14")
    copy_date_script(script)
    expect_date_error("${script}" "table: bad SOURCE_DATE_EPOCH '2023-11-14'")
endfunction()
