// The program starter as the simulated console runs it, and the other ways a program
// image comes to run: booting the console, and a jump to a program unpacked in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Console;
class Device;

// Lowest address of the starter's segments and the end of the range searched for
// its tag.
inline constexpr uint32_t kStarterLow = 0x90000;
inline constexpr uint32_t kStarterHigh = 0x200000;

// Whether the kernel's hand-over to entry reaches the carried program starter.
bool startsStarter(Console& console, uint32_t entry);

// The starter, started with argv[0] naming the program: reports "start: PATH" and
// hands over to the program, with "host:" standing for its folder. Ends the run with a
// failed start when the file does not open or is not an ELF, and with a hand-over
// when it is an ELF this console cannot run.
[[noreturn]] void runStarter(Console& console, int argc, char** argv);

// Starts the program file at a console path as the starter does; announce reports
// "start: PATH" before the program runs.
[[noreturn]] void startProgramAt(Console& console, const std::string& path, bool announce);

// Starts a program read from outside the console's devices, with "host:" standing for
// host; shownPath is its path as messages show it.
[[noreturn]] void startProgram(const std::string& shownPath, std::vector<uint8_t> bytes, std::shared_ptr<Device> host);

// Whether main memory at entry holds a program image, such as one unpacked there, and
// the hand-over to it.
bool holdsProgramImage(Console& console, uint32_t entry);
[[noreturn]] void startProgramInMemory(Console& console, uint32_t entry);

// Ends the run with a failed start: "start failed: PATH: reason", the path as messages show it.
[[noreturn]] void startFailed(const std::string& shownPath, const std::string& reason);
// Why a program's file could not be read, from a negative errno value: "no such file", "it is
// larger than main memory" for -EFBIG, else the error's text.
std::string whyNotRead(int error);

// Reads the whole file at a console path when it holds at most limit bytes: 0, or a negative
// errno value: why it does not open, -EFBIG when it is larger, -EIO when it cannot be read.
int readConsoleFile(Console& console, const std::string& path, uint32_t limit, std::vector<uint8_t>& bytes);
