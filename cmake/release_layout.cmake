# What a release holds, on each platform: the archive's name, the one folder
# that it holds, and the files in that folder, each with its source. The
# install rules below install exactly these files, and the packing script
# packs exactly these and refuses an install that holds others. The suite
# states on its own what the archive holds (tests/CMakeLists.txt), and
# HACKING.md the rest of the archive's contract.
#
# release_program_folder is the program's folder in the release folder, and
# release_document_table holds each document's source, then its folder.
# From them come release_program and release_documents, the files' paths in
# the release folder, which the packing takes.

if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(release_system win64)
    else()
        set(release_system win32)
    endif()
    set(release_format zip)
    set(release_program_folder .)
    set(release_document_table
        ${PROJECT_SOURCE_DIR}/LICENSE .
        ${PROJECT_SOURCE_DIR}/README.md .)
else()
    include(GNUInstallDirs)
    set(release_system ${CMAKE_SYSTEM_NAME})
    set(release_format tar.gz)
    set(release_program_folder ${CMAKE_INSTALL_BINDIR})
    set(release_document_table
        ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_INSTALL_DOCDIR}
        ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_INSTALL_DOCDIR}
        ${manual_page} ${CMAKE_INSTALL_MANDIR}/man1)
endif()
set(release_folder ${PROJECT_NAME}-${PROJECT_VERSION}-${release_system})
set(release_archive ${release_folder}.${release_format})

install(TARGETS table RUNTIME DESTINATION ${release_program_folder})
cmake_path(APPEND release_program_folder table${CMAKE_EXECUTABLE_SUFFIX}
    OUTPUT_VARIABLE release_program)
cmake_path(NORMAL_PATH release_program)
set(release_documents "")
set(documents ${release_document_table})
while(documents)
    list(POP_FRONT documents source folder)
    install(FILES ${source} DESTINATION ${folder})
    get_filename_component(name ${source} NAME)
    cmake_path(APPEND folder ${name} OUTPUT_VARIABLE document)
    cmake_path(NORMAL_PATH document)
    list(APPEND release_documents ${document})
endwhile()
