# CPack reads this file (CPACK_PROJECT_CONFIG_FILE) before it builds or
# installs anything. A release holds a Release build: the configuration
# that CPack was given (a multi-config build's --config, or cpack -C), else
# the single-config build's type (CPACK_TABLE_BUILD_TYPE), in any case, as
# CMake takes it. Any other is refused here, so that CPack neither builds
# it nor tries to install a configuration that may not have been built.

set(config "${CPACK_BUILD_CONFIG}")
if(config STREQUAL "")
    set(config "${CPACK_TABLE_BUILD_TYPE}")
endif()
string(TOUPPER "${config}" config_upper)
if(NOT config_upper STREQUAL "RELEASE")
    message(FATAL_ERROR "table: cannot make ${CPACK_TABLE_ARCHIVE}: a release holds a "
        "Release build, and this is '${config}' "
        "(build and package with --config Release, or CMAKE_BUILD_TYPE=Release)")
endif()
