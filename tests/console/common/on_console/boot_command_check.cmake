# Boots the simulated console with corvane-console from a disc folder whose SYSTEM.CNF
# names the program (MODE disc), or from memory card 1 (MODE mc), and checks that the
# program ran to its hand-over. -DLAUNCHER -DPROGRAM -DWORK -DMODE -DUSB -DTIMELINE.
file(REMOVE_RECURSE ${WORK})
if(MODE STREQUAL "disc")
  file(MAKE_DIRECTORY ${WORK}/disc)
  file(COPY_FILE ${PROGRAM} ${WORK}/disc/CORVANE.ELF)
  file(WRITE ${WORK}/disc/SYSTEM.CNF "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.00\r\nVMODE = PAL\r\n")
  set(command boot-disc --disc ${WORK}/disc)
  set(expected "boot: cdrom0:\\\\CORVANE.ELF;1\nstart: mass:/APP.ELF")
else()
  file(MAKE_DIRECTORY ${WORK}/state/mc0/BOOT)
  file(COPY_FILE ${PROGRAM} ${WORK}/state/mc0/BOOT/BOOT.ELF)
  set(command boot-mc)
  set(expected "boot: mc0:/BOOT/BOOT.ELF\nstart: mass:/APP.ELF")
endif()
execute_process(COMMAND ${LAUNCHER} ${command} --headless --region A --state ${WORK}/state --usb ${USB}
  --timeline ${TIMELINE} --frames 1000 RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 10 OR NOT out MATCHES "${expected}")
  message(FATAL_ERROR "exit code ${code}, output:\n${out}${err}")
endif()
