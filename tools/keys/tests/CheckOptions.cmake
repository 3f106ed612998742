# Runs kelvadin-keys with the arguments ARGS (separated by "|") and checks
# its exit code, that its standard error is empty, and its standard output:
# holds each of the texts HOLDS (separated by "|"), is the one line LINE, or
# is what the run with the arguments SAME_AS prints.
#   cmake -DTOOL=... [-DEMULATOR=...] -DARGS=a|b -DEXIT=n
#         (-DHOLDS=a|b | -DLINE=text | -DSAME_AS=a|b) -P CheckOptions.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../OutputHolds.cmake)
function(run_tool argumentText outVar errVar statusVar)
  string(REPLACE "|" ";" arguments "${argumentText}")
  execute_process(COMMAND ${EMULATOR} ${TOOL} ${arguments}
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  string(REPLACE "\r" "" output "${output}")
  set(${outVar} "${output}" PARENT_SCOPE)
  set(${errVar} "${errors}" PARENT_SCOPE)
  set(${statusVar} "${status}" PARENT_SCOPE)
endfunction()

run_tool("${ARGS}" output errors status)
if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit code ${status}, expected ${EXIT}\nstderr:\n${errors}")
endif()
if(NOT errors STREQUAL "")
  message(FATAL_ERROR "stderr not empty:\n${errors}")
endif()
if(DEFINED HOLDS)
  expect_output_holds("${output}" "${HOLDS}")
elseif(DEFINED LINE)
  if(NOT output STREQUAL "${LINE}\n")
    message(FATAL_ERROR "output '${output}', expected the line '${LINE}'")
  endif()
else()
  run_tool("${SAME_AS}" expected ignored ignored)
  if(expected STREQUAL "" OR NOT output STREQUAL expected)
    message(FATAL_ERROR "output differs from that of ${SAME_AS}:\n--- got\n${output}--- expected\n${expected}")
  endif()
endif()
