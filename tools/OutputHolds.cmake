# For the tools' test scripts: fails unless output holds each of the texts
# in textList (separated by "|").
function(expect_output_holds output textList)
  string(REPLACE "|" ";" texts "${textList}")
  foreach(text IN LISTS texts)
    string(FIND "${output}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "output does not hold '${text}':\n${output}")
    endif()
  endforeach()
endfunction()
