# Runs a program and checks both its exit status and its output (ctest's own
# PASS_REGULAR_EXPRESSION ignores the status):
#   cmake -DEXPECT_STATUS=1 "-DEXPECT_OUTPUT=regex" -P ExpectRun.cmake -- program args...
# The output checked is standard output and standard error together.

set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif("${CMAKE_ARGV${i}}" STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "ExpectRun: no program given after --")
endif()

execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}${err}")
message("${all}")
if(NOT "${status}" STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "ExpectRun: exit status ${status}, expected ${EXPECT_STATUS}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT all MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "ExpectRun: the output does not match '${EXPECT_OUTPUT}'")
endif()
