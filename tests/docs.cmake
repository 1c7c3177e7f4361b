# The manual page as the build makes it, MANUAL_PAGE. Inputs, besides the
# driver's: VERSION, the project's version, and NEWS, the file NEWS.md.

# Its header names the program's version as its source, with the date of
# that version's entry in NEWS.md ("## <version> (<date>)"); it has the
# sections that a user looks for.
function(docs_manual_contents)
    file(READ "${MANUAL_PAGE}" page)
    string(REPLACE "." "\\." version "${VERSION}")
    file(STRINGS "${NEWS}" entry REGEX "^## ${version} \\(")
    if(NOT entry MATCHES "^## ${version} \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
        fault("${NEWS}: no entry '## ${VERSION} (<yyyy-mm-dd>)', got '${entry}'")
    endif()
    set(header ".TH TABLE 1 ${CMAKE_MATCH_1} \"table ${VERSION}\" \"User Commands\"")
    string(FIND "${page}" "${header}\n" found)
    if(NOT found EQUAL 0)
        string(REGEX MATCH "^[^\n]*" first_line "${page}")
        fault("${MANUAL_PAGE}: expected the header\n  ${header}\ngot\n  ${first_line}")
    endif()
    foreach(section NAME SYNOPSIS DESCRIPTION "EXIT STATUS")
        string(FIND "${page}" "\n.SH ${section}\n" found)
        if(found LESS 0)
            fault("${MANUAL_PAGE}: no section ${section} (.SH ${section})")
        endif()
    endforeach()
endfunction()
