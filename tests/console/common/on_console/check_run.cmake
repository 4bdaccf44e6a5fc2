# Runs a console program and checks its exit code, what it reports and the snapshots
# it was asked for. -DPROGRAM, -DARGS (a list), -DEXIT_CODE, -DREPORT (a regular
# expression in which \n stands for a line break), -DSNAPSHOTS (files); -DCLEAN names a
# state folder to start afresh.
string(REPLACE "\\n" "\n" REPORT "${REPORT}")
if(DEFINED CLEAN)
  file(REMOVE_RECURSE ${CLEAN})
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXIT_CODE)
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}\n${out}${err}")
endif()
if(NOT out MATCHES "${REPORT}")
  message(FATAL_ERROR "report '${out}' does not match '${REPORT}'")
endif()
foreach(file IN LISTS SNAPSHOTS)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing snapshot ${file}")
  endif()
endforeach()
