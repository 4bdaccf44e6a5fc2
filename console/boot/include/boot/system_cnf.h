// The start path of a USB device's "mass:/SYSTEM.CNF".
#pragma once

#include <cstdint>

// Size of the caller's path buffer.
inline constexpr int kSystemCnfPathSize = 256;

// Fills path (kSystemCnfPathSize bytes) from the file's BOOT2 or BOOT line, with "cdrom0:" and
// the character after it rewritten to "mass:/". 2 for a BOOT2 path, 1 for a BOOT path, -1 when
// there is no usable path.
int32_t readSystemCnf(char* path);
