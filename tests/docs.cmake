# The documents that a user reads: the manual page as the build makes it,
# MANUAL_PAGE, and README.md, README. Inputs, besides the driver's, where a
# case uses them: VERSION, the project's version, and DATE, the date of its
# entry in NEWS.md.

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

# README.md's sample of the output, its one line that begins with a digit
# and holds " ... ": the table begins with the values before the "..." and
# a space, ends with a space and the values after it, as the sample ends in
# the space after the last value, and holds values between them.
function(docs_readme_sample)
    file(STRINGS "${README}" samples REGEX "^[0-9].* \\.\\.\\. ")
    list(LENGTH samples count)
    if(NOT count EQUAL 1)
        list(JOIN samples "\n    " lines)
        fault("${README}: expected one sample line (a digit first, then \" ... \"), "
            "got ${count}:\n    ${lines}")
        return()
    endif()
    fault_context("${README}: the sample \"${samples}\"")
    string(FIND "${samples}" " ... " gap)
    string(SUBSTRING "${samples}" 0 ${gap} head)
    math(EXPR after "${gap} + 4")
    string(SUBSTRING "${samples}" ${after} -1 tail)
    string(APPEND head " ")
    expected_table(table)
    string(LENGTH "${table}" table_length)
    string(LENGTH "${head}" head_length)
    string(LENGTH "${tail}" tail_length)
    math(EXPR shown "${head_length} + ${tail_length}")
    if(shown GREATER table_length)
        fault("the \"...\" leaves out nothing of the table's ${table_length} bytes")
        return()
    endif()
    string(SUBSTRING "${table}" 0 ${head_length} table_head)
    math(EXPR tail_start "${table_length} - ${tail_length}")
    string(SUBSTRING "${table}" ${tail_start} -1 table_tail)
    if(NOT head STREQUAL table_head)
        fault("before the \"...\": expected \"${table_head}\", as the table begins")
    endif()
    if(NOT tail STREQUAL table_tail)
        fault("after the \"...\": expected \"${table_tail}\", as the table ends")
    endif()
endfunction()
