# CPack's External generator runs this script to pack the release archive
# from its staged install, in CPACK_TEMPORARY_DIRECTORY. It packs exactly
# the files of cmake/release_layout.cmake (CPACK_TABLE_FILES, inside the
# release folder CPACK_PACKAGE_FILE_NAME) and their folders, as HACKING.md's
# archive contract says, so that the archive's bytes depend on the sources
# alone, and writes its sum file beside it. CPACK_TABLE_ARCHIVE names the
# archive; its extension chooses GNU tar and gzip or Info-ZIP zip, which
# CPACK_TABLE_TAR, CPACK_TABLE_GZIP and CPACK_TABLE_ZIP name, with touch
# (CPACK_TABLE_TOUCH) and git (CPACK_TABLE_GIT).

set(TABLE_GIT "${CPACK_TABLE_GIT}")
include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/glob_escape.cmake")

set(staging "${CPACK_TEMPORARY_DIRECTORY}")
set(archive "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_TABLE_ARCHIVE}")

function(refuse)
    string(CONCAT reason ${ARGN})
    message(FATAL_ERROR "table: cannot make ${CPACK_TABLE_ARCHIVE}: ${reason}")
endfunction()

function(run tool)
    if(NOT ${tool})
        string(TOLOWER "${tool}" name)
        string(REGEX REPLACE "^cpack_table_" "" name "${name}")
        refuse("${name} was not found when the build was configured")
    endif()
    execute_process(COMMAND "${${tool}}" ${ARGN} WORKING_DIRECTORY "${staging}"
        RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        refuse("${${tool}}: ${status}\n${error}")
    endif()
endfunction()

# The release folder, its files and the folders between, in lexicographic
# order, as file(GLOB_RECURSE) lists them. The staging folder lies in the
# build folder, whose path may hold a glob's [, * or ?.
table_glob_escape("${staging}" staging_pattern)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${staging}" "${staging_pattern}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${staging}" "${staging_pattern}/*")
set(expected_files ${CPACK_TABLE_FILES})
list(TRANSFORM expected_files PREPEND "${CPACK_PACKAGE_FILE_NAME}/")
list(SORT expected_files)
if(NOT files STREQUAL expected_files)
    list(JOIN files "\n  " staged)
    list(JOIN expected_files "\n  " expected)
    refuse("the install holds\n  ${staged}\nand a release holds\n  ${expected}\n"
        "(cmake/release_layout.cmake)")
endif()

foreach(entry IN LISTS entries)
    # The install makes folders under the builder's umask.
    if(IS_DIRECTORY "${staging}/${entry}")
        file(CHMOD "${staging}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
run(CPACK_TABLE_TOUCH --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} -- ${entries})

if(CPACK_TABLE_ARCHIVE MATCHES "\\.tar\\.gz$")
    string(REGEX REPLACE "\\.gz$" "" tarball "${archive}")
    run(CPACK_TABLE_TAR --create --file=${tarball} --format=ustar --no-recursion
        --owner=0 --group=0 --numeric-owner -- ${entries})
    run(CPACK_TABLE_GZIP --no-name --best -- ${tarball})
elseif(CPACK_TABLE_ARCHIVE MATCHES "\\.zip$")
    # A zip entry's time is the local time of the one who packs it.
    set(ENV{TZ} UTC0)
    run(CPACK_TABLE_ZIP --quiet -X ${archive} -- ${entries})
else()
    refuse("no archive format for that name")
endif()

# The sum file, as sha256sum writes it: "<sum>  <name>" and a line feed, on
# any host; CPack's own (CPACK_PACKAGE_CHECKSUM) ends in CR LF on Windows.
# file(CONFIGURE) ends each line of CONTENT as NEWLINE_STYLE says.
file(SHA256 "${archive}" sum)
set(sum_line "${sum}  ${CPACK_TABLE_ARCHIVE}")
file(CONFIGURE OUTPUT "${archive}.sha256" CONTENT "@sum_line@\n" @ONLY NEWLINE_STYLE UNIX)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${archive}" "${archive}.sha256")
