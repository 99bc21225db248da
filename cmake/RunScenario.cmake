# Runs one scenario script headless and checks its exit code.
file(MAKE_DIRECTORY ${WORKDIR})
execute_process(COMMAND ${EXE} --headless --timeout 100 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT "${rc}" STREQUAL "${WANT}")
  message("${err}")
  message(FATAL_ERROR "exit code ${rc}, wanted ${WANT}")
endif()
