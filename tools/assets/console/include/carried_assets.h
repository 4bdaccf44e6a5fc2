// The files and pictures the console programs carry in their own image (library
// corvane_console_assets; a program links in only those it names).
//
// Carried files (CARRIED_FILE) are followed by their padding, a zero word and the length word
// <name>_size; pictures (IIF1) and the font (BFNT) carry no length word (CARRIED_DATA).
#pragma once

#include <sdk/carried.h>

// I/O-processor module images.
CARRIED_FILE(cdfsIrx);      // disc file-system driver (device cdfs)
CARRIED_FILE(iomanXIrx);    // extended I/O manager
CARRIED_FILE(fileXioIrx);   // extended file server
CARRIED_FILE(usbdIrx);      // USB host driver
CARRIED_FILE(usbMassIrx);   // USB mass-storage driver (device mass)
CARRIED_FILE(qwertyIrx);    // our drive module

// The program starter, an executable loaded from 0x90000 on.
CARRIED_FILE(starterElf);

// The memory-card icon description and icon model written to mc0:/BOOT.
CARRIED_FILE(iconSys);
CARRIED_FILE(corvaneIcn);

// IIF1 pictures: the disc program's backgrounds for its install, option and ready screens,
// the boot program's background and its 128 × 128 glyph image.
CARRIED_DATA(discBackground1);
CARRIED_DATA(discBackground2);
CARRIED_DATA(discBackground3);
CARRIED_DATA(bootBackground);
CARRIED_DATA(glyphImage);

// The BFNT font both programs print with.
CARRIED_DATA(consoleFont);
