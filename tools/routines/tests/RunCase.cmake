# Runs kelvadin-routines once and compares its standard output with a file
# (or with nothing), its error output with an expected start, and its exit
# code. With OUT_HOLDS the output is instead expected to hold each of the
# texts given (separated by "|"), with OUT_LINE to be that one line.
#   -DTOOL= -DEMULATOR= -DARGS=a;b -DEXPECTED_OUT=file|"" -DEXPECTED_ERR=text
#   -DEXPECTED_CODE=n [-DOUT_HOLDS=a|b | -DOUT_LINE=text]
include(${CMAKE_CURRENT_LIST_DIR}/../../OutputHolds.cmake)
execute_process(
  COMMAND ${EMULATOR} ${TOOL} ${ARGS}
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE code)
set(expected "")
if(EXPECTED_OUT)
  file(READ ${EXPECTED_OUT} expected)
elseif(DEFINED OUT_LINE)
  set(expected "${OUT_LINE}\n")
endif()
if(DEFINED OUT_HOLDS)
  expect_output_holds("${out}" "${OUT_HOLDS}")
elseif(NOT out STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/actual.out "${out}")
  message(FATAL_ERROR "output differs from ${EXPECTED_OUT}; it is in "
    "${CMAKE_CURRENT_BINARY_DIR}/actual.out:\n${out}")
endif()
string(FIND "${err}" "${EXPECTED_ERR}" at)
if(NOT at EQUAL 0 OR (EXPECTED_ERR STREQUAL "" AND NOT err STREQUAL ""))
  message(FATAL_ERROR "error output '${err}' does not start with '${EXPECTED_ERR}'")
endif()
if(NOT code EQUAL EXPECTED_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXPECTED_CODE}")
endif()
