# Runs TOOL and fails unless its standard output equals the file EXPECTED byte for byte.
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE actual RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${status}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${EXPECTED} differs from the output of ${TOOL}; regenerate it with\n"
                      "  ${TOOL} > ${EXPECTED}")
endif()
