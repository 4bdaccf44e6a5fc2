// The files and pictures the console programs carry in their own image (library
// corvane_console_assets; a program links in only those it names).
//
// Carried files hold their bytes, zero bytes up to a multiple of four, a zero word and then
// their length as a 32-bit little-endian word, which <name>Length names. Pictures (IIF1) and the
// font (BFNT) carry no length word. Every symbol starts on a 128-byte boundary.
#pragma once

#include <cstdint>

extern "C" {

// I/O-processor module images.
extern const unsigned char cdfsIrx[];      // disc file-system driver (device cdfs)
extern const std::uint32_t cdfsIrxLength;
extern const unsigned char iomanXIrx[];    // extended I/O manager
extern const std::uint32_t iomanXIrxLength;
extern const unsigned char fileXioIrx[];   // extended file server
extern const std::uint32_t fileXioIrxLength;
extern const unsigned char usbdIrx[];      // USB host driver
extern const std::uint32_t usbdIrxLength;
extern const unsigned char usbMassIrx[];   // USB mass-storage driver (device mass)
extern const std::uint32_t usbMassIrxLength;
extern const unsigned char qwertyIrx[];    // our drive module
extern const std::uint32_t qwertyIrxLength;

// The program starter, an executable loaded from 0x90000 on.
extern const unsigned char starterElf[];
extern const std::uint32_t starterElfLength;

// The memory-card icon description and icon model written to mc0:/BOOT.
extern const unsigned char iconSys[];
extern const std::uint32_t iconSysLength;
extern const unsigned char corvaneIcn[];
extern const std::uint32_t corvaneIcnLength;

// IIF1 pictures: the disc program's backgrounds for its install, option and ready screens,
// the boot program's background and its 128 × 128 glyph image.
extern const unsigned char discBackground1[];
extern const unsigned char discBackground2[];
extern const unsigned char discBackground3[];
extern const unsigned char bootBackground[];
extern const unsigned char glyphImage[];

// The BFNT font both programs print with.
extern const unsigned char consoleFont[];

} // extern "C"
