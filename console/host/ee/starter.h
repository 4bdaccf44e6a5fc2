// The program starter as the simulated console runs it: once the kernel has handed
// over to it, it looks up the program that argv[0] names and reports it.
#pragma once

#include <cstdint>

class Console;

// Lowest address of the starter's segments and the end of the range searched for
// its tag.
inline constexpr uint32_t kStarterLow = 0x90000;
inline constexpr uint32_t kStarterHigh = 0x200000;

// Ends the run: a hand-over when the program is found, a failed start when not; a
// fault when the memory at entry does not hold the starter.
[[noreturn]] void runStarter(Console& console, uint32_t entry, int argc, char** argv);
