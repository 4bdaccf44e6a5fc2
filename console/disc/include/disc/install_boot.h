// The disc program's install: memory card 1's "mc0:/BOOT" made anew with the boot program and
// its icon files, all three carried in the disc program's own image.
#pragma once

#include <cstdint>

inline constexpr const char* kBootFolder = "mc0:/BOOT";
// Free kilobytes memory card 1 must have for the install to start.
inline constexpr int32_t kInstallRequiredKB = 280;
// installBoot's result when cardFreeKB is below kInstallRequiredKB.
inline constexpr int kInstallNoSpace = -99;
// installBoot's result when a file could not be written whole (no room, a card pulled).
inline constexpr int kInstallWriteFailed = -5;

// Free kilobytes of memory card 1 at its last measurement.
extern int32_t cardFreeKB;

// Measures memory card 1 into cardFreeKB.
void measureCardFree();

// Empties and removes "mc0:/BOOT", creates it again, tests cardFreeKB and writes "icon.sys",
// "corvane.icn" and "BOOT.ELF" in this order. Returns 0 when all three were written whole,
// kInstallNoSpace, the negative result of the first open that failed, or the write's negative
// result (kInstallWriteFailed for a short write) for a file that could not be written whole;
// that file is then deleted and the files after it are not written.
int installBoot();
