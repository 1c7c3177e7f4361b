# The manual page as the build makes it, MANUAL_PAGE. Inputs, besides the
# driver's: VERSION, the project's version, and DATE, the date of its entry
# in NEWS.md.

# Its header names the program's version as its source, with that date; it
# has the sections that a user looks for.
function(docs_manual_contents)
    file(READ "${MANUAL_PAGE}" page)
    set(header ".TH TABLE 1 ${DATE} \"table ${VERSION}\" \"User Commands\"")
    string(FIND "${page}" "${header}\n" found)
    if(NOT found EQUAL 0)
        string(REGEX MATCH "^[^\n]*" first_line "${page}")
        fault("${MANUAL_PAGE}: expected the header\n  ${header}\ngot\n  ${first_line}")
    endif()
    foreach(section NAME SYNOPSIS DESCRIPTION "EXIT STATUS")
        section_body("${page}" "${section}" body)
        if(NOT DEFINED body)
            fault("${MANUAL_PAGE}: no section ${section} (.SH ${section})")
        elseif(NOT body MATCHES "(^|\n)(\\.[A-Z]+ +)?[^.\n \t]")
            fault("${MANUAL_PAGE}: section ${section} has no text")
        endif()
    endforeach()
    # Both of the program's exit statuses, each with what it means.
    section_body("${page}" "EXIT STATUS" body)
    foreach(status 0 1)
        if(NOT body MATCHES "\\.TP\n\\.B ${status}\n[^.\n \t]")
            fault("${MANUAL_PAGE}: EXIT STATUS does not give status ${status} (.TP, .B ${status}, its text)")
        endif()
    endforeach()
endfunction()

# Sets OUT to the text of PAGE's section SECTION, from its .SH line to the
# next; leaves it undefined where PAGE has no such section.
function(section_body page section out)
    string(FIND "${page}" "\n.SH ${section}\n" start)
    if(start LESS 0)
        return()
    endif()
    string(LENGTH "\n.SH ${section}\n" heading)
    math(EXPR start "${start} + ${heading}")
    string(SUBSTRING "${page}" ${start} -1 body)
    string(FIND "\n${body}" "\n.SH " end)
    string(SUBSTRING "${body}" 0 ${end} body)
    set(${out} "${body}" PARENT_SCOPE)
endfunction()
