// The disc drive through the qwerty device: every command is an open that returns a code and
// never a handle, so nothing is closed.
#pragma once

#include <cstdint>

// Disc type codes the drive reports.
inline constexpr int kDiscTypeNone = 0x00;
inline constexpr int kDiscTypeFirstPlayStation = 0x10;  // PlayStation CD
inline constexpr int kDiscTypeLastPlayStation = 0x14;   // PlayStation 2 DVD

// The type of the disc in the drive (0 for none); does not wait for a disc.
int discType();
// Stops the disc; returns at once.
void stopDisc();
// Returns when the drive is ready to read.
void waitDiscReady();
