# What a user unpacks from a release archive, on each platform: the archive's
# name, the one folder that it holds, and the files in that folder. HACKING.md
# states the rest of the archive's contract. The packing script packs exactly
# these files, and refuses an install that holds others; nothing derives them
# from the install rules. The suite states on its own what the archive holds
# (tests/CMakeLists.txt).

if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(release_system win64)
    else()
        set(release_system win32)
    endif()
    set(release_format zip)
    set(release_program table.exe)
    set(release_documents LICENSE README.md)
else()
    set(release_system ${CMAKE_SYSTEM_NAME})
    set(release_format tar.gz)
    set(release_program bin/table)
    set(release_documents
        share/doc/table/LICENSE
        share/doc/table/README.md
        share/man/man1/table.1)
endif()
set(release_folder ${PROJECT_NAME}-${PROJECT_VERSION}-${release_system})
set(release_archive ${release_folder}.${release_format})
