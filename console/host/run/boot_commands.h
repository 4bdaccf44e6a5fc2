// The simulated console's own start commands: booting from the disc in the drive
// (the program its SYSTEM.CNF names with BOOT2) or from memory card 1
// (mc0:/BOOT/BOOT.ELF). The program found is a program built for the PC; it is
// copied out of the simulated device and run with the same options.
#pragma once

#include <string>
#include <vector>

#include "run/console.h"

// The console path of the program that BOOT2 names in a SYSTEM.CNF text, or empty.
std::string bootPathFromSystemCnf(const std::string& text);

// Reads the whole file at a console path; false when it cannot be read.
bool readConsoleFile(Console& console, const std::string& path, std::vector<unsigned char>& bytes);
