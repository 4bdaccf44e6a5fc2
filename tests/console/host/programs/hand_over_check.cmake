# Puts -DAPP (when given) at mc0:/BOOT/APP/APP.ELF with a DATA.TXT beside it, runs the
# hand-over program -DPROGRAM on -DCONSOLE with its state in -DWORK, and checks the exit
# code and that the output matches -DREPORT (a regular expression in which \n stands
# for a line break).
string(REPLACE "\\n" "\n" REPORT "${REPORT}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/mc0/BOOT/APP)
if(APP)
  file(COPY_FILE ${APP} ${WORK}/mc0/BOOT/APP/APP.ELF)
endif()
file(WRITE ${WORK}/mc0/BOOT/APP/DATA.TXT "started")
execute_process(COMMAND ${CONSOLE} run ${PROGRAM} --headless --state ${WORK} --frames 100
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXIT_CODE OR NOT out MATCHES "${REPORT}")
  message(FATAL_ERROR "exit code ${code} (expected ${EXIT_CODE}), output:\n${out}${err}\nexpected:\n${REPORT}")
endif()
