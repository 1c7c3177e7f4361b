# Packs the release archive from CPack's staged install so that its bytes
# depend on the sources alone: every entry dated SOURCE_DATE_EPOCH (see
# source_date_epoch.cmake), owned by 0/0, directories 755 and files with the
# modes that the install gave them (programs 755, other files 644), names in
# sorted order, and nothing of the builder's: no user, group or local time.
#
# CPack's External generator runs it with the staged folder in
# CPACK_TEMPORARY_DIRECTORY. CPACK_TABLE_ARCHIVE names the archive; its
# extension chooses the format: GNU tar and gzip -n for .tar.gz, Info-ZIP
# zip -X for .zip.

include("${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake")

set(staging "${CPACK_TEMPORARY_DIRECTORY}")
set(archive "${CPACK_TOPLEVEL_DIRECTORY}/${CPACK_TABLE_ARCHIVE}")

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${staging}"
        RESULT_VARIABLE status ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        list(GET ARGN 0 tool)
        message(FATAL_ERROR "table: cannot make ${CPACK_TABLE_ARCHIVE}: ${tool}: ${status}\n${error}")
    endif()
endfunction()

# In lexicographic order, as file(GLOB_RECURSE) lists them.
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${staging}" "${staging}/*")
foreach(entry IN LISTS entries)
    # The install makes directories under the builder's umask.
    if(IS_DIRECTORY "${staging}/${entry}")
        file(CHMOD "${staging}/${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
run(touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} -- ${entries})

if(CPACK_TABLE_ARCHIVE MATCHES "\\.tar\\.gz$")
    string(REGEX REPLACE "\\.gz$" "" tarball "${archive}")
    run(tar --create --file=${tarball} --format=ustar --no-recursion
        --owner=0 --group=0 --numeric-owner -- ${entries})
    run(gzip --no-name --best -- ${tarball})
elseif(CPACK_TABLE_ARCHIVE MATCHES "\\.zip$")
    # A zip entry's time is the local time of the one who packs it.
    run(${CMAKE_COMMAND} -E env TZ=UTC0 zip --quiet -X ${archive} -- ${entries})
else()
    message(FATAL_ERROR "table: no archive format for ${CPACK_TABLE_ARCHIVE}")
endif()
set(CPACK_EXTERNAL_BUILT_PACKAGES "${archive}")
