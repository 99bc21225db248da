# Runs the scripts of one folder in name order, each in a process of its own, sharing one data folder.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/data)
file(GLOB scripts ${DIR}/*.txt)
list(SORT scripts)
foreach(script IN LISTS scripts)
  execute_process(COMMAND ${EXE} --headless --timeout 100 --data-dir ${WORKDIR}/data --script ${script}
    WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}")
  if(NOT "${rc}" STREQUAL "0")
    message("${err}")
    message(FATAL_ERROR "${script}: exit code ${rc}")
  endif()
endforeach()
