// The start path of a USB device's "mass:/SYSTEM.CNF".
#pragma once

#include <cstdint>

// Size of the caller's path buffer.
inline constexpr int kSystemCnfPathSize = 256;
// Kinds of start path.
inline constexpr int32_t kSystemCnfBoot2 = 2;  // a PlayStation 2 program
inline constexpr int32_t kSystemCnfBoot = 1;   // a PlayStation program
// Bytes of the file that are read.
inline constexpr int kSystemCnfMaxBytes = 4094;

// Fills path (kSystemCnfPathSize bytes) from the file's BOOT2 or BOOT line, with "cdrom0:" and
// the character after it rewritten to "mass:/". 2 for a BOOT2 path, 1 for a BOOT path, -1 when
// there is no usable path.
int32_t readSystemCnf(char* path);

// readSystemCnf's work on text already read (length bytes).
int32_t parseSystemCnf(const char* text, int length, char* path);
