# Boots the simulated console with corvane-console from a disc folder whose SYSTEM.CNF
# names the program (MODE disc), from a raw disc image made by cd-tool (MODE image,
# with -DTOOL_DIR and -DSCRIPT) or from memory card 1 (MODE mc), and checks that the
# program ran to its hand-over. -DLAUNCHER -DPROGRAM -DWORK -DMODE -DUSB -DTIMELINE.
file(REMOVE_RECURSE ${WORK})
if(MODE STREQUAL "image")
  # A raw image made by our cd-tool, as the builder makes an install disc.
  file(MAKE_DIRECTORY ${WORK}/stage)
  foreach(name cd-tool iso-template.bin 0.00)
    file(COPY_FILE ${TOOL_DIR}/${name} ${WORK}/stage/${name})
  endforeach()
  file(CHMOD ${WORK}/stage/cd-tool PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(COPY_FILE ${PROGRAM} ${WORK}/stage/CORVANE.ELF)
  file(COPY_FILE ${SCRIPT} ${WORK}/stage/corvane.lua)
  file(WRITE ${WORK}/stage/INSTALL.DAT "* install script\r\n")
  execute_process(COMMAND ./cd-tool -b -f iso-template.bin -o ../corvane.bin -e "main()" corvane.lua
    WORKING_DIRECTORY ${WORK}/stage RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cd-tool failed: ${made}")
  endif()
  set(command boot-disc --disc ${WORK}/corvane.bin)
  set(booted "cdrom0:\\\\CORVANE.ELF;1")
elseif(MODE STREQUAL "disc")
  file(MAKE_DIRECTORY ${WORK}/disc)
  file(COPY_FILE ${PROGRAM} ${WORK}/disc/CORVANE.ELF)
  file(WRITE ${WORK}/disc/SYSTEM.CNF "BOOT2 = cdrom0:\\CORVANE.ELF;1\r\nVER = 1.00\r\nVMODE = PAL\r\n")
  set(command boot-disc --disc ${WORK}/disc)
  set(booted "cdrom0:\\\\CORVANE.ELF;1")
else()
  file(MAKE_DIRECTORY ${WORK}/state/mc0/BOOT)
  file(COPY_FILE ${PROGRAM} ${WORK}/state/mc0/BOOT/BOOT.ELF)
  set(command boot-mc)
  set(booted "mc0:/BOOT/BOOT.ELF")
endif()
execute_process(COMMAND ${LAUNCHER} ${command} --headless --region A --state ${WORK}/state --usb ${USB}
  --timeline ${TIMELINE} --frames 1000 RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 10 OR NOT out MATCHES "boot: ${booted}\nhand-over: controller ports closed\nstart: mass:/APP.ELF")
  message(FATAL_ERROR "exit code ${code}, output:\n${out}${err}")
endif()
