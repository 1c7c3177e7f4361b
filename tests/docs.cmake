# The documents that a user reads: the manual page as the build makes it,
# MANUAL_PAGE, README.md, README, BUILDING.md, BUILDING, and NEWS.md, NEWS.
# Inputs, besides the driver's, where a case uses them: those four; VERSION,
# the project's version; TESTS, the build's tests (docs.statements); and
# BUILD_DIR and CONFIG, the build and its configuration (docs.install).

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/glob_escape.cmake")

# A release's heading in NEWS: "## <version> (<yyyy-mm-dd>)", the version
# the first group, the year, month and day the third to fifth.
set(news_heading "^## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")

# Its header names the program's version as its source, with the date of
# that version's entry in NEWS, read here; it has the sections that a user
# looks for.
function(docs_manual_contents)
    string(REPLACE "." "\\." version_pattern "${VERSION}")
    file(STRINGS "${NEWS}" entry REGEX "^## ${version_pattern} ")
    if(NOT entry MATCHES "${news_heading}")
        fault("${NEWS}: expected one heading '## ${VERSION} (<yyyy-mm-dd>)', got '${entry}'")
        return()
    endif()
    set(date "${CMAKE_MATCH_3}-${CMAKE_MATCH_4}-${CMAKE_MATCH_5}")
    file(READ "${MANUAL_PAGE}" page)
    set(header ".TH TABLE 1 ${date} \"table ${VERSION}\" \"User Commands\"")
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
    foreach(status 0 ${write_error_status})
        if(NOT body MATCHES "\\.TP\n\\.B ${status}\n[^.\n \t]")
            fault("${MANUAL_PAGE}: EXIT STATUS does not give status ${status} (.TP, .B ${status}, its text)")
        endif()
    endforeach()
endfunction()

# The manual page's DIAGNOSTICS gives the program's message, the driver's
# write_error, in bold, then the reason in italics.
function(docs_manual_diagnostic)
    file(READ "${MANUAL_PAGE}" page)
    section_body("${page}" DIAGNOSTICS body)
    if(NOT DEFINED body)
        fault("${MANUAL_PAGE}: no section DIAGNOSTICS (.SH DIAGNOSTICS)")
        return()
    endif()
    string(FIND "${body}" "\n.B ${write_error}\n.I reason\n" found)
    if(found LESS 0)
        fault("${MANUAL_PAGE}: DIAGNOSTICS does not give the message \"${write_error} <reason>\" "
            "(.B ${write_error}, then .I reason)")
    endif()
endfunction()

# The manual page's lines end in LF alone, on any host, as troff reads
# them: a CR before the LF would be a character of the line. The page is
# read as bytes, since file(READ) drops a CR before a LF.
function(docs_manual_line_ends)
    file(READ "${MANUAL_PAGE}" hex HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${hex}")
    string(REGEX MATCHALL " 0d" carriage_returns "${bytes}")
    list(LENGTH carriage_returns count)
    if(count GREATER 0)
        string(FIND "${bytes}" " 0d" at)
        string(SUBSTRING "${bytes}" 0 ${at} before)
        string(REGEX MATCHALL " 0a" line_feeds "${before}")
        list(LENGTH line_feeds line)
        math(EXPR line "${line} + 1")
        fault("${MANUAL_PAGE}: ${count} CRs, the first in line ${line}")
    endif()
endfunction()

# Sets OUT to the text of PAGE's section SECTION, from its .SH line (its
# name quoted or not) to the next; leaves it undefined where PAGE has no
# such section.
function(section_body page section out)
    unset(${out} PARENT_SCOPE)
    set(heading "\n.SH ${section}\n")
    string(FIND "${page}" "${heading}" start)
    if(start LESS 0)
        set(heading "\n.SH \"${section}\"\n")
        string(FIND "${page}" "${heading}" start)
    endif()
    if(start LESS 0)
        return()
    endif()
    string(LENGTH "${heading}" heading_length)
    math(EXPR start "${start} + ${heading_length}")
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

# The manual page's example in EXAMPLES, a command "$ table | cut -d ' '
# -f M-N" and the line that it writes: fields M to N of the table, as cut
# writes them. troff's \- and \(aq stand for - and '.
function(docs_manual_example)
    file(READ "${MANUAL_PAGE}" page)
    section_body("${page}" EXAMPLES body)
    if(NOT body MATCHES "\n\\.EX\n([^\n]*)\n([^\n]*)\n\\.EE\n")
        fault("${MANUAL_PAGE}: EXAMPLES has no example of a command and its one line (.EX, .EE)")
        return()
    endif()
    set(command "${CMAKE_MATCH_1}")
    set(written "${CMAKE_MATCH_2}")
    string(REPLACE "\\-" "-" command "${command}")
    string(REPLACE "\\(aq" "'" command "${command}")
    fault_context("${MANUAL_PAGE}: the example \"${command}\"")
    if(NOT command MATCHES "^\\$ table \\| cut -d ' ' -f ([0-9]+)-([0-9]+)$")
        fault("not of the form \"$ table | cut -d ' ' -f M-N\"")
        return()
    endif()
    math(EXPR first "${CMAKE_MATCH_1} - 1")
    math(EXPR last "${CMAKE_MATCH_2} - 1")
    expected_table(table)
    string(REPLACE " " ";" values "${table}")
    set(fields "")
    foreach(i RANGE ${first} ${last})
        list(GET values ${i} value)
        list(APPEND fields "${value}")
    endforeach()
    list(JOIN fields " " expected)
    if(NOT written STREQUAL expected)
        fault("writes \"${written}\", and the table gives \"${expected}\"")
    endif()
endfunction()

# README, the manual page and NEWS give the table's length truly: each says
# at least once that it is one line "of [exactly] <N> bytes", however the
# words are wrapped, and each time N is the length of the table. The manual
# page's count of writes unbuffered, "<N> in all", is the table's values and
# spaces.
function(docs_table_length)
    expected_table(table)
    string(LENGTH "${table}" length)
    string(REGEX MATCHALL "[0-9]+| " pieces "${table}")
    list(LENGTH pieces pieces)
    document_text("${MANUAL_PAGE}" text)
    if(NOT text MATCHES "a write of its own, ([0-9]+) in all")
        fault("${MANUAL_PAGE}: states no count of writes unbuffered, as \"a write of its own, <N> in all\"")
    elseif(NOT CMAKE_MATCH_1 EQUAL pieces)
        fault("${MANUAL_PAGE}: \"${CMAKE_MATCH_0}\", and the table has ${pieces} values and spaces")
    endif()
    foreach(document IN ITEMS "${README}" "${MANUAL_PAGE}" "${NEWS}")
        document_text("${document}" text)
        string(REGEX MATCHALL "line of (exactly )?[0-9]+ bytes" statements "${text}")
        if(NOT statements)
            fault("${document}: states no length, as \"line of exactly <N> bytes\"")
        endif()
        foreach(statement IN LISTS statements)
            string(REGEX MATCH "[0-9]+" stated "${statement}")
            if(NOT stated EQUAL length)
                fault("${document}: \"${statement}\", and the table has ${length} bytes")
            endif()
        endforeach()
    endforeach()
endfunction()

# NEWS.md's releases: each heading is "## <version> (<yyyy-mm-dd>)", with a
# day that the calendar has, and they run newest first, each with a lower
# version than the one above and a date no later.
function(docs_news)
    file(STRINGS "${NEWS}" headings REGEX "^## ")
    if(NOT headings)
        fault("${NEWS}: no release, as \"## <version> (<yyyy-mm-dd>)\"")
    endif()
    set(newer_version "")
    set(newer_date "")
    foreach(heading IN LISTS headings)
        if(NOT heading MATCHES "${news_heading}")
            fault("${NEWS}: \"${heading}\" is not \"## <version> (<yyyy-mm-dd>)\"")
            continue()
        endif()
        set(version "${CMAKE_MATCH_1}")
        set(year "${CMAKE_MATCH_3}")
        set(month "${CMAKE_MATCH_4}")
        set(day "${CMAKE_MATCH_5}")
        set(date "${year}-${month}-${day}")
        set(month_days 31 28 31 30 31 30 31 31 30 31 30 31)
        math(EXPR by_4 "${year} % 4")
        math(EXPR by_100 "${year} % 100")
        math(EXPR by_400 "${year} % 400")
        if((by_4 EQUAL 0 AND NOT by_100 EQUAL 0) OR by_400 EQUAL 0)
            list(REMOVE_AT month_days 1)
            list(INSERT month_days 1 29)
        endif()
        if(month LESS 1 OR month GREATER 12)
            fault("${NEWS}: \"${heading}\" has no month ${month}")
        else()
            math(EXPR index "${month} - 1")
            list(GET month_days ${index} days)
            if(day LESS 1 OR day GREATER days)
                fault("${NEWS}: \"${heading}\": ${date} is no day of the calendar")
            endif()
        endif()
        if(newer_version AND NOT version VERSION_LESS newer_version)
            fault("${NEWS}: \"${heading}\" stands below ${newer_version}, a version no newer")
        endif()
        if(newer_date AND date STRGREATER newer_date)
            fault("${NEWS}: \"${heading}\" stands below ${newer_version} of ${newer_date}, which is earlier")
        endif()
        set(newer_version "${version}")
        set(newer_date "${date}")
    endforeach()
endfunction()

# Sets OUT to the text of DOCUMENT as its reader reads it, each run of
# spaces and line breaks one space, however the lines are wrapped. The
# manual page is read through its markup: a font macro's words stand as
# words (.IR and .RB join theirs, as they alternate fonts), other requests
# break the text, and \-, \(ha, \(aq and \& stand for -, ^, ' and nothing.
function(document_text document out)
    file(READ "${document}" text)
    if(document STREQUAL "${MANUAL_PAGE}")
        string(REPLACE "\n" ";" lines "${text}")
        set(text "")
        foreach(line IN LISTS lines)
            if(line MATCHES "^\\.(B|I|BI|IB|BR|RB|IR|RI)( (.*))?$")
                set(macro "${CMAKE_MATCH_1}")
                string(REGEX MATCHALL "\"[^\"]*\"|[^ \"]+" words "${CMAKE_MATCH_3}")
                list(TRANSFORM words REPLACE "^\"(.*)\"$" "\\1")
                set(joint " ")
                if(macro MATCHES "^..$")
                    set(joint "")
                endif()
                list(JOIN words "${joint}" line)
            elseif(line MATCHES "^\\.")
                set(line "")
            endif()
            string(APPEND text "${line}\n")
        endforeach()
        string(REPLACE "\\-" "-" text "${text}")
        string(REPLACE "\\(ha" "^" text "${text}")
        string(REPLACE "\\(aq" "'" text "${text}")
        string(REPLACE "\\&" "" text "${text}")
    endif()
    string(REGEX REPLACE "[ \n]+" " " text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets OUT to BASE to the power EXPONENT.
function(power base exponent out)
    set(value 1)
    foreach(i RANGE 1 ${exponent})
        math(EXPR value "${value} * ${base}")
    endforeach()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

# README, the manual page and NEWS give the program's expression and its
# order as the table has them: each states at least once that it writes
# "x^p + y^q for every a and b from M to N" (README and NEWS with ⁴ and ²
# for ^4 and ^2), and which of a and b is the outer loop, as "a from M to
# N, and for each a, b from M to N" or "a in the outer order and b in the
# inner one"; each expression, taken in that order, gives the values of the
# table, one by one.
function(docs_expression)
    expected_table(table)
    string(STRIP "${table}" table)
    string(REPLACE " " ";" table "${table}")
    set(expression "([ab])\\^([0-9]+) \\+ ([ab])\\^([0-9]+) for every (pair of whole numbers )?a and b from ([0-9]+) to ([0-9]+)")
    set(nested "([ab]) from ([0-9]+) to ([0-9]+), and for each ([ab]), ([ab]) from ([0-9]+) to ([0-9]+)")
    set(outer_inner "([ab]) in the outer order and ([ab]) in the inner one")
    foreach(document IN ITEMS README MANUAL_PAGE NEWS)
        document_text("${${document}}" text)
        string(REPLACE "⁴" "^4" text "${text}")
        string(REPLACE "²" "^2" text "${text}")
        fault_context("${${document}}")
        string(REGEX MATCH "${nested}" order "${text}")
        if(order)
            set(outer ${CMAKE_MATCH_1})
            set(inner ${CMAKE_MATCH_5})
            set(ranges "${CMAKE_MATCH_2}-${CMAKE_MATCH_3} ${CMAKE_MATCH_6}-${CMAKE_MATCH_7}")
            if(NOT CMAKE_MATCH_4 STREQUAL outer OR inner STREQUAL outer)
                fault("\"${order}\": not \"<x> from M to N, and for each <x>, <y> from M to N\"")
            endif()
        elseif(text MATCHES "${outer_inner}")
            set(outer ${CMAKE_MATCH_1})
            set(inner ${CMAKE_MATCH_2})
            set(ranges "")
        else()
            fault("says not which of a and b is the outer loop, as \"a from M to N, and for each a, "
                "b from M to N\" or \"a in the outer order and b in the inner one\"")
            continue()
        endif()
        string(REGEX MATCHALL "${expression}" statements "${text}")
        if(NOT statements)
            fault("states no expression, as \"b^4 + a^2 for every a and b from 1 to 10\"")
        endif()
        foreach(statement IN LISTS statements)
            string(REGEX MATCH "${expression}" statement "${statement}")
            set(first_variable ${CMAKE_MATCH_1})
            set(first_power ${CMAKE_MATCH_2})
            set(second_variable ${CMAKE_MATCH_3})
            set(second_power ${CMAKE_MATCH_4})
            set(from ${CMAKE_MATCH_6})
            set(to ${CMAKE_MATCH_7})
            if(ranges AND NOT ranges STREQUAL "${from}-${to} ${from}-${to}")
                fault("\"${statement}\": from ${from} to ${to}, and \"${order}\" says otherwise")
            endif()
            set(values "")
            foreach(${outer} RANGE ${from} ${to})
                foreach(${inner} RANGE ${from} ${to})
                    power(${${first_variable}} ${first_power} first)
                    power(${${second_variable}} ${second_power} second)
                    math(EXPR value "${first} + ${second}")
                    list(APPEND values ${value})
                endforeach()
            endforeach()
            if(NOT values STREQUAL table)
                list(SUBLIST values 0 12 values)
                list(SUBLIST table 0 12 head)
                list(JOIN values " " values)
                list(JOIN head " " head)
                fault("\"${statement}\", ${outer} the outer loop, begins \"${values} ...\", "
                    "and the table \"${head} ...\"")
            endif()
        endforeach()
    endforeach()
endfunction()

# The program's message and status where it cannot write (the driver's
# write_error and write_error_status), as README, BUILDING, NEWS and the
# manual page give them: README and NEWS give the message as
# "`table: write error: <reason>`" (the manual page's DIAGNOSTICS as
# docs.manual_diagnostic requires), and every status of a number that they
# state is that one, as the program has no other but 0, which they state by
# what it means.
function(docs_write_error)
    foreach(document IN ITEMS README NEWS)
        document_text("${${document}}" text)
        string(FIND "${text}" "`${write_error} <reason>`" found)
        if(found LESS 0)
            fault("${${document}}: does not give the message as \"`${write_error} <reason>`\"")
        endif()
    endforeach()
    foreach(document IN ITEMS README BUILDING NEWS MANUAL_PAGE)
        document_text("${${document}}" text)
        string(REGEX MATCHALL "status [0-9]+" statements "${text}")
        foreach(statement IN LISTS statements)
            if(NOT statement STREQUAL "status ${write_error_status}")
                fault("${${document}}: \"${statement}\", and the program exits with status "
                    "${write_error_status} where it cannot write")
            endif()
        endforeach()
    endforeach()
endfunction()

# Takes the first entry, "<document> <words> <item>... --", off the list
# named LIST, and sets DOCUMENT and WORDS to its first two and ITEMS to the
# rest; reports a fault where the document does not say WORDS.
function(take_statement list document words items)
    set(entries "${${list}}")
    list(POP_FRONT entries name statement)
    set(taken "")
    list(POP_FRONT entries item)
    while(NOT item STREQUAL "--")
        list(APPEND taken "${item}")
        list(POP_FRONT entries item)
    endwhile()
    document_text("${${name}}" text)
    string(FIND "${text}" "${statement}" found)
    if(found LESS 0)
        fault("${${name}}: does not say \"${statement}\"")
    endif()
    set(${list} "${entries}" PARENT_SCOPE)
    set(${document} "${name}" PARENT_SCOPE)
    set(${words} "${statement}" PARENT_SCOPE)
    set(${items} "${taken}" PARENT_SCOPE)
endfunction()

# What README, BUILDING, the manual page and NEWS say that the program
# does, each statement in its document's words, however they are wrapped,
# with the tests that show it: "<document> <words> <test>... --". Each
# statement must stand in its document, and each of its tests must be one
# that this build registers or names where it does not (TESTS, "|" between
# them), so that a statement changed, or a test renamed or dropped, fails
# here until the other is brought along.
function(docs_statements)
    set(statements
        MANUAL_PAGE "While standard output is buffered, as the C library buffers a file or a pipe by default, and on Linux a terminal too, it leaves in a single write"
            program.one_write program.terminal_one_write --
        MANUAL_PAGE "Buffered, the table leaves in one write, so table | head -c 10 succeeds whatever the timing"
            program.one_write --
        MANUAL_PAGE "Unbuffered, as stdbuf -o0 makes it for a dynamically linked build, each value and each space is a write of its own"
            program.unbuffered_writes program.unbuffered_full_device --
        MANUAL_PAGE "stdbuf works through the dynamic loader, so it cannot change a statically linked build"
            program.unbuffered_writes program.unbuffered_full_device --
        MANUAL_PAGE "The default build is linked statically where the toolchain can, and dynamically where it cannot"
            binary.static binary.dynamic --
        MANUAL_PAGE "-DTABLE_STATIC=OFF links it dynamically, but for Windows, where it is refused"
            binary.dynamic build.refuses_dynamic_windows --
        MANUAL_PAGE "The program reads no input: arguments, the environment and standard input make no difference, and every run writes the same bytes"
            program.arguments program.empty_environment program.user_environment
            program.named_environment program.stdin_data program.closed_stdin program.endless_stdin --
        MANUAL_PAGE "When a write to standard output fails (a full device, a closed descriptor, a broken pipe with SIGPIPE ignored), or its close does"
            program.full_device program.closed_stdout program.first_write_fails_epipe
            program.close_fails_eio --
        MANUAL_PAGE "With SIGPIPE at its default, a reader that has gone ends the program without a message"
            program.reader_gone --
        MANUAL_PAGE "0 The whole table was written and standard output was closed"
            program.output program.close_fails_eio --
        MANUAL_PAGE "Standard output could not be written or closed"
            program.full_device program.close_fails_eio --
        README "followed by one space. The output is one unterminated line"
            program.output --
        README "on standard error and exits with status"
            program.full_device program.close_fails_eio --
        README "ctest --test-dir build --output-on-failure"
            verdict.sees_output --
        MANUAL_PAGE "There is no line break anywhere, so the output is one unterminated line"
            program.output --
        MANUAL_PAGE "on standard error and exits with status"
            program.full_device program.close_fails_eio --
        NEWS "each followed by one space, on one unterminated line"
            program.output --
        README "If standard output cannot be written or closed"
            program.full_device program.close_fails_eio --
        README "With SIGPIPE at its default, a reader that has gone ends it quietly"
            program.reader_gone --
        BUILDING "The C runtime writes standard error in text mode, so the error message ends in CR LF"
            program.closed_stdout --
        BUILDING "Windows has no SIGPIPE: a reader that has gone is a write error"
            program.reader_gone --
        BUILDING "Windows builds are always linked statically, so `table.exe` needs no DLL beyond Windows' own. `-DTABLE_STATIC=OFF` is refused there"
            binary.windows_console build.refuses_dynamic_windows --
        NEWS "in a single write while standard output is buffered, as it is by default for a file or a pipe"
            program.one_write --
        NEWS "It reads no input: arguments, environment, locale and standard input make no difference"
            program.arguments program.empty_environment program.user_environment
            program.grouping_locale program.stdin_data --
        NEWS "with SIGPIPE at its default, a reader that has gone ends it quietly"
            program.reader_gone --
        NEWS "Archives for Linux (x86-64, statically linked) and for 32-bit x86 Windows"
            binary.static binary.windows_console --)
    string(REPLACE "|" ";" tests "${TESTS}")
    while(statements)
        take_statement(statements document words shown_by)
        foreach(test IN LISTS shown_by)
            string(REGEX MATCH "^[a-z]+" concern "${test}")
            if(NOT test IN_LIST tests AND NOT "the ${concern} tests" IN_LIST tests)
                fault("${${document}}: \"${words}\": the suite has no test ${test}")
            endif()
        endforeach()
    endwhile()
endfunction()

# Where the install puts each file, as the documents say: the build
# (BUILD_DIR, its configuration CONFIG) is installed into a folder of the
# case's own, and each group of statements below, in its document's words,
# names the files that the install holds there, no more and no less:
# "<document> <words> <file>... --" for each statement, "==" after a
# group. A Windows build's are BUILDING's; any other's README's, for its
# install, and BUILDING's, for what the tarball holds, which is the same.
function(docs_install)
    if(TARGET_SYSTEM STREQUAL "Windows")
        set(groups
            BUILDING "A Windows build puts `table.exe`, `README.md` and `LICENSE` in `DIR` itself"
                table.exe README.md LICENSE -- ==
            BUILDING "the zip: everything side by side"
                table.exe README.md LICENSE -- ==)
    else()
        set(groups
            README "This puts `table` in `~/.local/bin`" bin/table --
            README "its manual page in `~/.local/share/man/man1`" share/man/man1/table.1 --
            README "`man ~/.local/share/man/man1/table.1` shows it" share/man/man1/table.1 --
            README "this README and `LICENSE` in `~/.local/share/doc/table`"
                share/doc/table/README.md share/doc/table/LICENSE -- ==
            BUILDING "the tarball: `bin/table`, `share/doc/table/` and the manual page in `share/man/man1/`"
                bin/table share/doc/table/README.md share/doc/table/LICENSE
                share/man/man1/table.1 -- ==)
    endif()
    set(prefix "${CMAKE_CURRENT_BINARY_DIR}/${TEST}.installed")
    file(REMOVE_RECURSE "${prefix}")
    # A MinGW build's install dates table.exe (BUILDING's Install).
    set(ENV{SOURCE_DATE_EPOCH} 1700000000)
    expect_success(installed log "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --config "${CONFIG}"
        --prefix "${prefix}")
    if(NOT installed)
        return()
    endif()
    table_glob_escape("${prefix}" prefix_pattern)
    file(GLOB_RECURSE files RELATIVE "${prefix}" "${prefix_pattern}/*")
    list(SORT files)
    set(named "")
    while(groups)
        take_statement(groups document words statement_files)
        list(APPEND named ${statement_files})
        list(GET groups 0 next)
        if(next STREQUAL "==")
            list(POP_FRONT groups)
            list(REMOVE_DUPLICATES named)
            list(SORT named)
            if(NOT named STREQUAL files)
                list(JOIN named ", " named)
                list(JOIN files ", " shown)
                fault("${${document}}: says that the install puts ${named}; it puts ${shown}")
            endif()
            set(named "")
        endif()
    endwhile()
endfunction()

# Sets OUT to the lines of the ```LANGUAGE blocks in the section of DOCUMENT
# headed "## HEADING", up to the next such heading.
function(section_block_lines document heading language out)
    file(STRINGS "${document}" lines)
    set(in_section FALSE)
    set(in_block FALSE)
    set(taken "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ")
            set(in_section FALSE)
            if(line STREQUAL "## ${heading}")
                set(in_section TRUE)
            endif()
        elseif(in_section AND line STREQUAL "```${language}")
            set(in_block TRUE)
        elseif(line STREQUAL "```")
            set(in_block FALSE)
        elseif(in_section AND in_block)
            list(APPEND taken "${line}")
        endif()
    endforeach()
    set(${out} "${taken}" PARENT_SCOPE)
endfunction()

# BUILDING's commands for a Windows host, its ```bat blocks, as a Command
# Prompt runs them: a MinGW build configured with a generator of its own
# into a folder other than the default configure's build, which keeps the
# generator that failed there; every later command in that folder; the
# program run there; the release packed with --target package, landing
# there as the text says; and the date set as cmd sets a variable.
function(docs_windows_host_commands)
    section_block_lines("${BUILDING}" "A Windows host" bat lines)
    fault_context("${BUILDING}: the bat blocks of \"## A Windows host\"")
    set(folder "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^cmake -S \\. -B ([^ ]+) -G ")
            set(folder "${CMAKE_MATCH_1}")
            break()
        endif()
    endforeach()
    if(folder STREQUAL "")
        fault("no configure with a generator (cmake -S . -B <folder> -G ...)")
        return()
    endif()
    if(folder STREQUAL "build")
        fault("the build reuses build, where the default configure failed")
    endif()
    foreach(line IN LISTS lines)
        if(line MATCHES "(-B|--build|--test-dir) ([^ ]+)" AND NOT CMAKE_MATCH_2 STREQUAL folder)
            fault("\"${line}\" works in ${CMAKE_MATCH_2}, not in the build's ${folder}")
        endif()
        if(line MATCHES "^[A-Za-z_][A-Za-z0-9_]*=")
            fault("\"${line}\" sets a variable as a POSIX shell does, not as cmd does (set NAME=value)")
        endif()
    endforeach()
    foreach(expected "${folder}\\table.exe" "cmake --build ${folder} --target package")
        if(NOT expected IN_LIST lines)
            fault("no line \"${expected}\"")
        endif()
    endforeach()
    set(dated "${lines}")
    list(FILTER dated INCLUDE REGEX "^set SOURCE_DATE_EPOCH=[0-9]+$")
    if(NOT dated)
        fault("no line that sets the date as cmd does, \"set SOURCE_DATE_EPOCH=<seconds>\"")
    endif()
    document_text("${BUILDING}" text)
    string(FIND "${text}" "land in `${folder}\\`" found)
    if(found LESS 0)
        fault("the text does not say that the zip lands in `${folder}\\`")
    endif()
endfunction()

# README's 32-bit Windows section runs table.exe with the launcher that the
# build makes, by its name (WINE_LAUNCHER, cmake/wine_launcher.cmake), in
# the win32 preset's folder, and never with wine alone, which would leave
# wine's prefix and processes in the user's home and /tmp.
function(docs_readme_launcher)
    section_block_lines("${README}" "32-bit Windows" sh lines)
    fault_context("${README}: the sh blocks of \"## 32-bit Windows\"")
    if(NOT "build-win32/${WINE_LAUNCHER}" IN_LIST lines)
        fault("no line \"build-win32/${WINE_LAUNCHER}\"")
    endif()
    foreach(line IN LISTS lines)
        if(line MATCHES "(^|&& |; |\\| )wine ")
            fault("\"${line}\" runs wine itself")
        endif()
    endforeach()
endfunction()
