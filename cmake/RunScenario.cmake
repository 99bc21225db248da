# Runs one scenario script headless and checks its exit code.
file(MAKE_DIRECTORY ${WORKDIR})
separate_arguments(extra_args UNIX_COMMAND "${EXTRA}")
if(NOT EXTRA MATCHES "--timeout")
  list(APPEND extra_args --timeout 100)
endif()
execute_process(COMMAND ${EXE} --headless ${extra_args} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT "${rc}" STREQUAL "${WANT}")
  message("${err}")
  message(FATAL_ERROR "exit code ${rc}, wanted ${WANT}")
endif()
