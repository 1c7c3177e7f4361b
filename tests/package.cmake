# The release archive as a user downloads and unpacks it, checked against
# HACKING.md's archive contract. Inputs, besides the driver's, where a case
# uses them:
#   SOURCE_DATE_EPOCH  the date the builder set, where it set one; else
#   SOURCE_DIR         the sources, whose date the release then carries
#   GIT, GZIP, OBJDUMP, TAR, ZIPINFO  the programs of those names
#   ARCHIVE            the archive's name; for package.entries its path
#   RELEASE_FOLDER     the archive's one folder
#   PACKED_PROGRAM, PACKED_DOCUMENTS  the program's and the documents' paths
#                      in it ("|" between documents), all as the suite
#                      expects them, not as the layout has them
#   EXECUTABLE         the unpacked program
#   CONFIG             the build configuration under test
#   CPACK, CPACK_CONFIG, PACKAGE_DIR  cpack, the build's CPack configuration
#                      and the folder in which a case packs
#   MULTI_CONFIG       whether the build is a multi-config one
#   TOOLS              the tools that the packing runs, "|" between them
#   FALSE              the false program, which fails
#   STATIC_TOOLCHAIN   whether the build's toolchain links statically
# and, for package.pattern_characters_in_paths and package.refused_builds,
# those of build.cmake's scratch configure.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/glob_escape.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/build.cmake")

# The date that the release carries: the builder's SOURCE_DATE_EPOCH where
# given, else that of the sources at SOURCE_DIR, the last commit's in a git
# checkout and 1980-01-01 outside one.
function(expected_epoch out)
    if(DEFINED SOURCE_DATE_EPOCH)
        set(epoch "${SOURCE_DATE_EPOCH}")
    elseif(EXISTS "${SOURCE_DIR}/.git")
        execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" show --no-patch --format=%ct HEAD
            OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    else()
        set(epoch 315532800)
    endif()
    set(${out} "${epoch}" PARENT_SCOPE)
endfunction()

# EPOCH written as FORMAT says, in UTC; string(TIMESTAMP) takes the time
# from SOURCE_DATE_EPOCH.
function(utc_date epoch format out)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    string(TIMESTAMP date "${format}" UTC)
    set(${out} "${date}" PARENT_SCOPE)
endfunction()

# Sets up the rest: CPack makes the archive ARCHIVE in PACKAGE_DIR, with
# CPACK, its configuration CPACK_CONFIG and the build configuration CONFIG,
# as a builder with umask 077 (and, from the test, in another time zone),
# and it is unpacked into PACKAGE_DIR/unpacked.
function(package_make)
    if(DEFINED SOURCE_DATE_EPOCH)
        set(ENV{SOURCE_DATE_EPOCH} "${SOURCE_DATE_EPOCH}")
    else()
        unset(ENV{SOURCE_DATE_EPOCH})
    endif()
    file(REMOVE_RECURSE "${PACKAGE_DIR}")
    execute_process(
        COMMAND sh -c "umask 077; exec \"$@\"" table_test
            "${CPACK}" -C "${CONFIG}" --config "${CPACK_CONFIG}" -B "${PACKAGE_DIR}"
        RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cpack failed (${status}):\n${log}")
    endif()
    if(NOT EXISTS "${PACKAGE_DIR}/${ARCHIVE}")
        table_glob_escape("${PACKAGE_DIR}" folder)
        file(GLOB made RELATIVE "${PACKAGE_DIR}" "${folder}/*.tar.gz" "${folder}/*.zip")
        if(NOT made)
            set(made "no archive")
        endif()
        message(FATAL_ERROR "cpack made no ${ARCHIVE} in ${PACKAGE_DIR}, but: ${made}")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${PACKAGE_DIR}/${ARCHIVE}" DESTINATION "${PACKAGE_DIR}/unpacked")
endfunction()

# A build that is not Release makes no release archive: CPack, told that the
# build is Debug, RelWithDebInfo, MinSizeRel or, as CMake allows, one of
# them in lower case, is refused each time with a message that says why and
# advice that works for the build's kind (MULTI_CONFIG: whether it is a
# multi-config build), before it builds or installs anything (that
# configuration may not have been built), and PACKAGE_DIR holds no ARCHIVE
# afterwards. A multi-config build is given the configuration as --config
# gives it to cpack; a single-config one is of that type, and packs as its
# package target does, without -C.
function(package_refuses_other_builds)
    if(MULTI_CONFIG)
        set(given CPACK_BUILD_CONFIG)
        set(cpack "${CPACK}" -C "${CONFIG}")
        set(advice "(build and package with --config Release)")
        set(wrong_advice CMAKE_BUILD_TYPE)
    else()
        set(given CPACK_TABLE_BUILD_TYPE)
        set(cpack "${CPACK}")
        set(advice "(configure the build anew with -DCMAKE_BUILD_TYPE=Release)")
        set(wrong_advice "--config")
    endif()
    foreach(config Debug RelWithDebInfo MinSizeRel relwithdebinfo)
        fault_context("cpack -D ${given}=${config}")
        file(REMOVE_RECURSE "${PACKAGE_DIR}")
        expect_cmake_failure("a release holds a Release build, and this is '${config}' ${advice}"
            log ${cpack} -D ${given}=${config} --config "${CPACK_CONFIG}" -B "${PACKAGE_DIR}")
        string(FIND "${log}" "${wrong_advice}" found)
        if(found GREATER_EQUAL 0)
            fault("its advice names ${wrong_advice}, which does not choose this build's configuration")
        endif()
        if(EXISTS "${PACKAGE_DIR}/${ARCHIVE}")
            fault("cpack left ${ARCHIVE} in ${PACKAGE_DIR}")
        endif()
        file(REMOVE_RECURSE "${PACKAGE_DIR}")
        if(log MATCHES "CPack: (Install projects|Create package)")
            fault("cpack went on to install or pack the ${config} build:\n${log}")
        endif()
    endforeach()
endfunction()

# Runs cpack with the tool TOOL of the packing given as VALUE, where the
# packing must fail saying TEXT with a reason that begins "table:", and
# leave no ARCHIVE.
function(expect_tool_refused tool value text)
    string(TOUPPER "${tool}" variable)
    fault_context("cpack -D CPACK_TABLE_${variable}=${value}")
    file(REMOVE_RECURSE "${PACKAGE_DIR}")
    expect_cmake_failure("${text}" log "${CPACK}" -C "${CONFIG}"
        -D "CPACK_TABLE_${variable}=${value}" --config "${CPACK_CONFIG}" -B "${PACKAGE_DIR}")
    if(NOT log MATCHES "\\(message\\): table: ")
        fault("its reason does not begin \"table:\":\n${log}")
    endif()
    if(EXISTS "${PACKAGE_DIR}/${ARCHIVE}")
        fault("cpack left ${ARCHIVE} in ${PACKAGE_DIR}")
    endif()
    file(REMOVE_RECURSE "${PACKAGE_DIR}")
endfunction()

# A packing that misses a tool of TOOLS ("|" between them), as cpack told
# that the build found no such tool, by the value that find_program leaves
# then (TABLE_<TOOL>-NOTFOUND), fails with a reason that names the tool, and
# leaves no ARCHIVE.
function(package_missing_tool)
    unset(ENV{SOURCE_DATE_EPOCH})
    string(REPLACE "|" ";" tools "${TOOLS}")
    foreach(tool IN LISTS tools)
        string(TOUPPER "${tool}" variable)
        expect_tool_refused(${tool} "TABLE_${variable}-NOTFOUND"
            "${tool} was not found when the build was configured")
    endforeach()
endfunction()

# A packing whose tool of TOOLS runs and fails, as cpack told that the tool
# is FALSE, fails with a reason that gives the tool's status (git's, that
# the date cannot be read), and leaves no ARCHIVE: an archive packed on
# after a failure would be wrong or dated now, not by the commit.
function(package_failing_tool)
    unset(ENV{SOURCE_DATE_EPOCH})
    string(REPLACE "|" ";" tools "${TOOLS}")
    foreach(tool IN LISTS tools)
        set(text "table: cannot make ${ARCHIVE}: ${FALSE}: 1")
        if(tool STREQUAL "git")
            set(text "table: cannot read the date of the last commit in ")
        endif()
        expect_tool_refused(${tool} "${FALSE}" "${text}")
    endforeach()
endfunction()

# Configures the sources anew into <TEST>.scratch/build, with the further
# arguments ARGS..., and packs them with their package target for the
# configuration BUILD_CONFIG, as a builder does; the packing must be
# refused, saying "table: cannot make ARCHIVE: " and REASON, and leave no
# ARCHIVE in the build folder. The sources are SOURCE_DIR's, or with
# EXTRA_INSTALL a copy of them whose CMakeLists.txt installs one more file.
# With BEFORE_INSTALL, nothing is installed first; where CONFIGURE_SAYS is
# given, the configure step says that.
function(expect_build_refused build_config reason)
    cmake_parse_arguments(PARSE_ARGV 2 arg "BEFORE_INSTALL;EXTRA_INSTALL" "CONFIGURE_SAYS" "")
    set(scratch "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.scratch")
    set(build "${scratch}/build")
    set(sources "${SOURCE_DIR}")
    if(arg_EXTRA_INSTALL)
        set(sources "${scratch}/sources")
    endif()
    scratch_configure(configure SOURCES "${sources}" FOLDER "${build}" -DBUILD_TESTING=OFF
        ${arg_UNPARSED_ARGUMENTS})
    if(arg_EXTRA_INSTALL)
        copy_sources("${sources}")
        file(APPEND "${sources}/CMakeLists.txt" "install(FILES NEWS.md DESTINATION doc)\n")
    endif()
    configure_folded(configured log ${configure})
    if(NOT configured)
        return()
    endif()
    if(DEFINED arg_CONFIGURE_SAYS)
        string(FIND "${log}" "${arg_CONFIGURE_SAYS}" found)
        if(found LESS 0)
            fault("expected it to say \"${arg_CONFIGURE_SAYS}\", got:\n${log}")
        endif()
    endif()
    expect_cmake_failure("table: cannot make ${ARCHIVE}: ${reason}" log
        "${CMAKE_COMMAND}" --build "${build}" --config "${build_config}" --target package)
    if(arg_BEFORE_INSTALL AND log MATCHES "CPack: (Install projects|Create package)")
        fault("cpack went on to install or pack the build:\n${log}")
    endif()
    if(EXISTS "${build}/${ARCHIVE}")
        fault("the package target left ${ARCHIVE} in ${build}")
    endif()
endfunction()

# Builds that make no release, each configured anew and packed by its
# package target, are refused with their reasons: a Debug build (in a
# multi-config build, its Debug configuration), before CPack builds or
# installs anything; on a build for any system but Windows, where a
# dynamic link is refused when the build is configured
# (build.refuses_dynamic_windows), one told to link dynamically, and one
# whose toolchain, as check_linker_flag records it, cannot link statically,
# whose configure says so, each before CPack installs anything; and, where
# the toolchain links statically (STATIC_TOOLCHAIN), as a release must,
# one that installs a file that cmake/release_layout.cmake does not name.
function(package_refused_builds)
    set(release "a release holds a Release build, and this is 'Debug'")
    if(MULTI_CONFIG)
        expect_build_refused(Debug "${release} (build and package with --config Release)"
            BEFORE_INSTALL)
    else()
        expect_build_refused("${CONFIG}"
            "${release} (configure the build anew with -DCMAKE_BUILD_TYPE=Release)"
            BEFORE_INSTALL -DCMAKE_BUILD_TYPE=Debug)
    endif()
    if(NOT TARGET_SYSTEM STREQUAL "Windows")
        string(CONCAT static "a release holds a statically linked program, "
            "and this build links it dynamically")
        expect_build_refused("${CONFIG}"
            "${static} (configure the build anew with -DTABLE_STATIC=ON)"
            BEFORE_INSTALL -DTABLE_STATIC=OFF)
        expect_build_refused("${CONFIG}" "${static} (the toolchain cannot link statically)"
            BEFORE_INSTALL
            CONFIGURE_SAYS "table: the toolchain cannot link statically; linking dynamically"
            -DTABLE_CAN_LINK_STATIC=OFF)
    endif()
    if(STATIC_TOOLCHAIN)
        expect_build_refused("${CONFIG}" "the install holds" EXTRA_INSTALL)
    endif()
    remove_scratch()
endfunction()

# The listing that the archive must have, a line an entry: the release
# folder, its files and the folders between, in sorted order, each with its
# mode (755 for folders and the program, 644 for the rest), the release's
# date, and OWNERSHIP. DATE_STEP is the step in which the format holds times.
function(expected_listing ownership date_step out)
    string(REPLACE "|" ";" documents "${PACKED_DOCUMENTS}")
    set(files ${PACKED_PROGRAM} ${documents})
    list(TRANSFORM files PREPEND "${RELEASE_FOLDER}/")
    set(folders "")
    foreach(file IN LISTS files)
        get_filename_component(folder "${file}" DIRECTORY)
        while(folder)
            list(APPEND folders "${folder}")
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(entries ${files} ${folders})
    list(SORT entries)
    expected_epoch(epoch)
    # Rounded up to the format's step, as zip rounds.
    math(EXPR epoch "(${epoch} + ${date_step} - 1) / ${date_step} * ${date_step}")
    utc_date(${epoch} "%Y-%m-%d %H:%M:%S" date)
    set(listing "")
    foreach(entry IN LISTS entries)
        if(entry IN_LIST folders)
            set(entry "${entry}/")
            set(mode drwxr-xr-x)
        elseif(entry STREQUAL "${RELEASE_FOLDER}/${PACKED_PROGRAM}")
            set(mode -rwxr-xr-x)
        else()
            set(mode -rw-r--r--)
        endif()
        string(APPEND listing "  ${entry} ${mode} ${date} ${ownership}\n")
    endforeach()
    set(${out} "${listing}" PARENT_SCOPE)
endfunction()

# Runs COMMAND... in UTC and the C locale, and sets OUT to the lines it
# writes, as a list.
function(listing_lines out)
    set(ENV{TZ} UTC0)
    set(ENV{LC_ALL} C)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The zip's listing by zipinfo -T, in expected_listing's form: whether an
# entry has extra fields, and the system it was made on where not Unix.
function(zip_listing archive out)
    listing_lines(lines "${ZIPINFO}" -T "${archive}")
    # Every line but the first two and the last one is an entry: mode,
    # version, system, size, t or b and then "-" or, with extra fields, "x"
    # or "X", method, yyyymmdd.hhmmss, name.
    list(SUBLIST lines 2 -1 lines)
    list(POP_BACK lines)
    set(listing "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES
                "^([^ ]+) +[0-9.]+ ([a-z0-9]+) +[0-9]+ [tb]([-lxX]) [a-zA-Z0-9]+ ([0-9]+\\.[0-9]+) (.+)$")
            string(APPEND listing "  not an entry: ${line}\n")
            continue()
        endif()
        set(mode "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_5}")
        if(CMAKE_MATCH_3 STREQUAL "-")
            set(ownership "no extra fields")
        else()
            set(ownership "extra fields")
        endif()
        if(NOT CMAKE_MATCH_2 STREQUAL "unx")
            string(APPEND ownership ", made on ${CMAKE_MATCH_2}")
        endif()
        string(REGEX REPLACE "^(....)(..)(..)\\.(..)(..)(..)$" "\\1-\\2-\\3 \\4:\\5:\\6"
            date "${CMAKE_MATCH_4}")
        string(APPEND listing "  ${name} ${mode} ${date} ${ownership}\n")
    endforeach()
    set(${out} "${listing}" PARENT_SCOPE)
endfunction()

# The tarball's listing by GNU tar, in expected_listing's form: the owners,
# by name where the archive has names, else by number.
function(tar_listing archive out)
    listing_lines(lines "${TAR}" --list --verbose --full-time --file "${archive}")
    set(listing "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([^ ]+) ([^ ]+) +[0-9,]+ ([0-9-]+ [0-9:]+) (.+)$")
            string(APPEND listing
                "  ${CMAKE_MATCH_4} ${CMAKE_MATCH_1} ${CMAKE_MATCH_3} ${CMAKE_MATCH_2}\n")
        else()
            string(APPEND listing "  not an entry: ${line}\n")
        endif()
    endforeach()
    set(${out} "${listing}" PARENT_SCOPE)
endfunction()

# gzip -n --best: no name and no time (flags and time 0), level 9 (02),
# made on Unix (03).
function(check_gzip_header archive)
    file(READ "${archive}" header LIMIT 10 HEX)
    if(NOT header STREQUAL "1f8b0800000000000203")
        fault("gzip header: expected 1f8b0800000000000203 (no name, no time, "
            "--best, Unix), got ${header}")
    endif()
endfunction()

# A ustar archive begins with the header of its top folder (type 5), not
# with a pax or GNU extension, which would add fields of their own.
function(check_ustar_header archive)
    execute_process(COMMAND "${GZIP}" -dc "${archive}" OUTPUT_FILE "${TEST}.tar"
        COMMAND_ERROR_IS_FATAL ANY)
    file(READ "${TEST}.tar" type OFFSET 156 LIMIT 1 HEX)
    file(READ "${TEST}.tar" magic OFFSET 257 LIMIT 8 HEX)
    file(REMOVE "${TEST}.tar")
    if(NOT type STREQUAL "35" OR NOT magic STREQUAL "7573746172003030")
        fault("tar format: expected a ustar folder header (type 35, magic "
            "7573746172003030), got type ${type}, magic ${magic}")
    endif()
endfunction()

# The entries of the archive at ARCHIVE: exactly expected_listing's; a
# tarball's owned by 0/0 with no user or group name, a zip's with no extra
# fields; and a gzip header with no name or time.
function(package_entries)
    if(ARCHIVE MATCHES "\\.zip$")
        # A zip holds times in steps of two seconds.
        expected_listing("no extra fields" 2 expected)
        zip_listing("${ARCHIVE}" actual)
        set(lister "${ZIPINFO} -T")
    else()
        expected_listing(0/0 1 expected)
        tar_listing("${ARCHIVE}" actual)
        set(lister "${TAR} --list --verbose --full-time --file")
        check_gzip_header("${ARCHIVE}")
        check_ustar_header("${ARCHIVE}")
    endif()
    if(NOT actual STREQUAL expected)
        fault("entries of ${ARCHIVE}: expected\n${expected}got, from ${lister}:\n${actual}")
    endif()
endfunction()

# The header of table.exe at EXECUTABLE carries the release's date (GNU strip
# writes it); objdump shows it as ctime(3) does, in local time.
function(package_exe_date)
    expected_epoch(epoch)
    utc_date(${epoch} "%d" day)
    string(REGEX REPLACE "^0" " " day "${day}")
    utc_date(${epoch} "%a %b ${day} %H:%M:%S %Y" date)
    set(ENV{TZ} UTC0)
    execute_process(COMMAND "${OBJDUMP}" -p "${EXECUTABLE}"
        OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    if(NOT headers MATCHES "\nTime/Date[ \t]+([^\n]*)")
        fault("objdump -p shows no Time/Date for ${EXECUTABLE}")
    elseif(NOT CMAKE_MATCH_1 STREQUAL date)
        fault("${EXECUTABLE}: header dated '${CMAKE_MATCH_1}', expected '${date}'")
    endif()
endfunction()

# The sum file of the archive NAME in FOLDER is one line as sha256sum
# writes it, on any host: the archive's SHA-256 sum, two spaces, its name
# and a line feed.
function(check_sum_file folder name)
    file(SHA256 "${folder}/${name}" sum)
    check_bytes("${name}.sha256" "${folder}/${name}.sha256" "${sum}  ${name}\n")
endfunction()

# The builder's archive ARCHIVE in PACKAGE_DIR has its sum file.
function(package_sum_file)
    check_sum_file("${PACKAGE_DIR}" "${ARCHIVE}")
endfunction()

# The packaged document PACKAGED is the source's, SOURCE, byte for byte.
function(package_document)
    file(READ "${SOURCE}" document)
    check_bytes("${PACKAGED}" "${PACKAGED}" "${document}")
endfunction()

# The packaged program at EXECUTABLE has no debug sections and no symbol
# table, which would name the source file.
function(package_stripped)
    execute_process(COMMAND "${OBJDUMP}" -h -t "${EXECUTABLE}"
        OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "\\.debug[a-z_.]*" debug_sections "${headers}")
    if(debug_sections)
        list(REMOVE_DUPLICATES debug_sections)
        fault("${EXECUTABLE} has debug sections: ${debug_sections}")
    endif()
    if(NOT headers MATCHES "SYMBOL TABLE:\nno symbols")
        fault("${EXECUTABLE} has a symbol table")
    endif()
endfunction()

# Sources and a build folder whose paths hold the characters that a glob or
# a regular expression reads pack as any others: a scratch build of a copy
# of the sources in a pattern_folder (build.cmake), with no tests, no git
# and no SOURCE_DATE_EPOCH, makes ARCHIVE with its checksum file, which
# names it with its SHA-256 sum, and the archive holds the entries that
# package.entries expects, with the date of sources outside a checkout. It
# is packed twice: the second time beside a copy of the first packing's
# folders (_CPack_Packages, with the release folder staged) in each
# pattern_decoys folder, which the packing leaves alone.
function(package_pattern_characters_in_paths)
    pattern_folder(folder)
    set(build "${folder}/build")
    scratch_configure(configure SOURCES "${folder}/sources" FOLDER "${build}" -DBUILD_TESTING=OFF)
    copy_sources("${folder}/sources")
    unset(ENV{SOURCE_DATE_EPOCH})
    set(pack "${CMAKE_COMMAND}" --build "${build}" --config "${CONFIG}" --target package)
    expect_success(made log ${configure})
    if(made)
        expect_success(made log ${pack})
    endif()
    if(made)
        pattern_decoys("${folder}" decoys)
        foreach(decoy IN LISTS decoys)
            file(MAKE_DIRECTORY "${decoy}/build")
            file(COPY "${build}/_CPack_Packages" DESTINATION "${decoy}/build")
        endforeach()
        expect_success(made log ${pack})
    endif()
    if(NOT made)
        return()
    endif()
    set(archive "${build}/${ARCHIVE}")
    fault_context("${archive}")
    if(NOT EXISTS "${archive}" OR NOT EXISTS "${archive}.sha256")
        table_glob_escape("${build}" pattern)
        file(GLOB made RELATIVE "${build}" "${pattern}/*.tar.gz*" "${pattern}/*.zip*")
        list(JOIN made ", " made)
        fault("expected it and ${ARCHIVE}.sha256; the build made: ${made}")
        return()
    endif()
    check_sum_file("${build}" "${ARCHIVE}")
    set(SOURCE_DIR "${folder}/sources")
    set(ARCHIVE "${archive}")
    package_entries()
    remove_scratch()
endfunction()
