// Starting another program through the carried program starter.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Size of the buffers that hold a start path.
inline constexpr int kLaunchPathSize = 256;

// Writes the start file's path of installed application index into buffer (kLaunchPathSize
// bytes): the device's root, "BOOT", the folder and the start file, joined by the root's
// separator. Always 0.
int makeLaunchPath(int32_t index, char* buffer);

// Fades the picture out, copies the starter into main memory, closes both controller ports,
// shuts the file and remote-call layers down and hands over to the starter with
// argv[0] = first and argv[1] = second. Returns -1 when the carried starter is not an ELF
// image (nothing closed), 0 when the kernel refuses the hand-over; otherwise never returns.
int launchLoader(GsDriver& context, const char* second, const char* first);
