// The simulated console's start commands, each the first program of a run that reads
// the program to start and hands over to it: booting from the disc in the drive (the
// program its SYSTEM.CNF names with BOOT2), from memory card 1 (mc0:/BOOT/BOOT.ELF), or
// running a program image from a host file. A boot reports "boot: PATH".
#pragma once

#include <functional>
#include <string>

// The console path of the program that BOOT2 names in a SYSTEM.CNF text, or empty.
std::string bootPathFromSystemCnf(const std::string& text);

[[noreturn]] int bootFromDisc();
[[noreturn]] int bootFromCard();
// "host:" stands for the file's folder.
std::function<int()> runHostFile(const std::string& path);
