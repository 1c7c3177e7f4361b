# table_glob_escape(<path> <out>)
# Sets OUT to PATH written as a file(GLOB) pattern that matches PATH alone,
# so that a pattern can begin with a folder's path whatever its name holds:
# each character that a glob reads, [, * and ?, stands in brackets of its
# own ([[], [*], [?]); a ] that no [ opens matches itself. The [ is
# bracketed first, since the others' brackets add more of them.
function(table_glob_escape path out)
    string(REPLACE "[" "[[]" path "${path}")
    string(REPLACE "*" "[*]" path "${path}")
    string(REPLACE "?" "[?]" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
