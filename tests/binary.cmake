# What the program's code is. Inputs, besides the driver's:
#   NM      the nm program of the build's toolchain
#   OBJECT  the object file of main.cpp

# The program's own code reads no environment, whatever the variable:
# main.cpp's object refers to no symbol that names it (getenv,
# secure_getenv, environ, _wgetenv, GetEnvironmentVariableW and the like).
# GNU's and LLVM's nm -u list the symbols that an object refers to, a "U"
# before each.
function(binary_no_environment)
    execute_process(COMMAND "${NM}" -u "${OBJECT}" OUTPUT_VARIABLE listing
        COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "(^|\n) *U [^\n]+" symbols "${listing}")
    list(TRANSFORM symbols REPLACE "^\n? *U " "")
    if(NOT symbols)
        fault("${NM} -u ${OBJECT}: no symbol listed, got:\n${listing}")
    endif()
    foreach(symbol IN LISTS symbols)
        if(symbol MATCHES "[Ee][Nn][Vv]")
            fault("${OBJECT} refers to ${symbol}, which reads the environment")
        endif()
    endforeach()
endfunction()
