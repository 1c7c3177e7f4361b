# CPack reads this file (CPACK_PROJECT_CONFIG_FILE) before it builds or
# installs anything. A release holds a Release build: the configuration
# that CPack was given (a multi-config build's --config, or cpack -C), else
# the single-config build's type (CPACK_TABLE_BUILD_TYPE), in any case, as
# CMake takes it. And it holds a statically linked program, as NEWS.md
# promises: one that starts wherever the archive is unpacked. Any other
# build is refused here, so that CPack neither builds it nor tries to
# install a configuration that may not have been built.

# Stops the packing with the reason REASON... and the advice ADVICE, in
# the words of the packing script's refusals.
function(refuse advice)
    string(CONCAT reason ${ARGN})
    message(FATAL_ERROR "table: cannot make ${CPACK_TABLE_ARCHIVE}: ${reason} (${advice})")
endfunction()

set(config "${CPACK_BUILD_CONFIG}")
if(config STREQUAL "")
    set(config "${CPACK_TABLE_BUILD_TYPE}")
endif()
string(TOUPPER "${config}" config_upper)
if(NOT config_upper STREQUAL "RELEASE")
    # A multi-config build (CPACK_TABLE_MULTI_CONFIG) chooses its
    # configuration as it builds; a single-config one as it is configured.
    if(CPACK_TABLE_MULTI_CONFIG)
        set(advice "build and package with --config Release")
    else()
        set(advice "configure the build anew with -DCMAKE_BUILD_TYPE=Release")
    endif()
    refuse("${advice}" "a release holds a Release build, and this is '${config}'")
endif()

# The build's link (CMakeLists.txt): TABLE_STATIC, and whether the
# toolchain could honour it.
if(NOT CPACK_TABLE_LINKS_STATICALLY)
    if(CPACK_TABLE_STATIC)
        set(advice "the toolchain cannot link statically")
    else()
        set(advice "configure the build anew with -DTABLE_STATIC=ON")
    endif()
    refuse("${advice}" "a release holds a statically linked program, "
        "and this build links it dynamically")
endif()
