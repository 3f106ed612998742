# Runs kelvadin-keys with one key string (or none when NOARGS is set) and
# compares its standard output and exit code with the expected ones.
#   cmake -DTOOL=... [-DEMULATOR=...] (-DKEYS=... | -DNOARGS=1) -DEXPECTED=file -DEXIT=n -P CheckOutput.cmake
if(NOARGS)
  set(arguments "")
else()
  set(arguments "${KEYS}")
endif()
execute_process(COMMAND ${EMULATOR} ${TOOL} ${arguments}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
string(REPLACE "\r" "" output "${output}")
file(READ "${EXPECTED}" expected)
if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit code ${status}, expected ${EXIT}\nstderr:\n${errors}\nstdout:\n${output}")
endif()
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n--- got\n${output}--- expected\n${expected}")
endif()
if(NOARGS AND NOT errors MATCHES "^usage: kelvadin-keys KEYSTRING")
  message(FATAL_ERROR "no usage on stderr:\n${errors}")
endif()
