// Start-up of both programs: the I/O processor's reboot, its driver modules and the
// console's region.
#pragma once

#include <cstddef>
#include <cstdint>

// Reboots the I/O processor with its ROM's default modules and binds the remote-call
// layer again. Only the disc program does this.
void resetIop();

// Loads the calling program's module list (ROM modules by path, then its carried
// driver images from its own memory), pauses, then binds the USB mass-storage
// client. Each program links its own variant (corvane_common_disc or
// corvane_common_boot).
void loadModules();

// Reads "rom0:ROMVER" and sets regionLetter from its fifth character: 'E' for "E",
// 'I' for "J", 'A' for anything else, also when the file cannot be read. Always 0.
int readRomVersion();

// A carried driver image: its start and the length word behind it.
struct CarriedModule {
  const unsigned char* start;
  const uint32_t* length;
};

// loadModules' work for a given list.
void loadModuleList(const char* const* romModules, size_t romCount, const CarriedModule* carried,
                    size_t carriedCount);
