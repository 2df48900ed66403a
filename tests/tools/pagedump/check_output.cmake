# Runs pagedump and compares what it prints on standard output, line by line,
# with the expected lines, and its exit code with the expected one.
#   -DPAGEDUMP=<tool> -DARGUMENTS=<a|b|...> -DEXPECTED=<line|line|...> -DEXIT_CODE=<n>
#   [-DFRESH_FOLDER=<folder>]: emptied (made) before the run
if(DEFINED FRESH_FOLDER)
  file(REMOVE_RECURSE "${FRESH_FOLDER}")
  file(MAKE_DIRECTORY "${FRESH_FOLDER}")
endif()
string(REPLACE "|" ";" arguments "${ARGUMENTS}")
string(REPLACE "|" "\n" expected "${EXPECTED}\n")
execute_process(COMMAND ${PAGEDUMP} ${arguments}
                OUTPUT_VARIABLE output
                ERROR_VARIABLE diagnostics
                RESULT_VARIABLE exit_code)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "pagedump ${arguments} printed:\n${output}\nexpected:\n${expected}")
endif()
if(NOT exit_code STREQUAL EXIT_CODE)
  message(FATAL_ERROR "pagedump ${arguments} exited with ${exit_code}, expected ${EXIT_CODE}")
endif()
