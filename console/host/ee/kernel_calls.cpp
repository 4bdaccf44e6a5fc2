// Kernel calls and direct hardware access of the simulated Emotion Engine.
#include <sdk/hardware.h>
#include <sdk/kernel.h>

#include <cstdint>
#include <string>

#include "ee/starter.h"
#include "run/console.h"

namespace {

// Converts idle-loop iterations to nanoseconds: 1000 iterations are 8000 instructions, and 8000 /
// 294912000 s is about 27126.7 ns, advanced as 27126 after truncation.
constexpr double kCpuClockHz = 294912000.0;
constexpr double kInstructionsPerIdleIteration = 8.0;
constexpr uint32_t kRomLow = 0x1FC00000;
constexpr uint32_t kRomHigh = 0x20000000;

// What the console records at a hand-over: whether the program closed both controller
// ports before it.
std::string portsRecord(const Controller& pad) {
  // Both ports are tested first so that the record names both, and not only port 0, when neither
  // was closed.
  if (pad.portOpen(0) && pad.portOpen(1)) return "hand-over: controller ports 0 and 1 open";
  if (pad.portOpen(0)) return "hand-over: controller port 0 open";
  if (pad.portOpen(1)) return "hand-over: controller port 1 open";
  return "hand-over: controller ports closed";
}

}  // namespace

// Takes any cache selector and returns at once; no cached state is kept for it to flush.
void FlushCache(int) {}

int ExecPS2(void* entry, void*, int argc, char** argv) {
  Console& console = Console::current();
  const auto address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entry));
  // The record of the controller ports is made before either kind of start is tried, and only when
  // a report callback is set.
  if (console.report) console.report(portsRecord(console.pad));
  // An entry that holds a program image starts that program; one that starts the starter runs it
  // with argc and argv; any other entry reaches the fault.
  if (holdsProgramImage(console, address)) startProgramInMemory(console, address);
  if (startsStarter(console, address)) runStarter(console, argc, argv);
  fault("ExecPS2 to an entry that holds no program");
}

void eeIdleLoop(uint32_t iterations) {
  const double seconds = iterations * kInstructionsPerIdleIteration / kCpuClockHz;
  Console::current().clock.advance(static_cast<int64_t>(seconds * 1e9));
}

uint64_t hwRead64(uint32_t address) {
  Console& console = Console::current();
  if (address != GS_CSR_ADDRESS) fault("read of an unmapped register");
  // A poll with no sync pending moves the clock to the next vertical blank, so a program polling
  // the register advances time instead of spinning forever.
  if (!console.gs.verticalSyncPending) console.clock.advanceToNextVerticalBlank();
  // GS_CSR_VSINT is returned only if the flag is set once that advance is done.
  return console.gs.verticalSyncPending ? GS_CSR_VSINT : 0;
}

void hwWrite64(uint32_t address, uint64_t value) {
  Console& console = Console::current();
  if (address != GS_CSR_ADDRESS) fault("write to an unmapped register");
  // Writing the VSINT bit acknowledges the pending sync; a write without that bit leaves the flag
  // as it is.
  if (value & GS_CSR_VSINT) console.gs.verticalSyncPending = false;
}

uint8_t hwRead8(uint32_t address) {
  Console& console = Console::current();
  // The region byte reads as the configured region; any other address in the span from kRomLow up
  // to kRomHigh reads as zero.
  if (address == ROM_REGION_BYTE_ADDRESS) return static_cast<uint8_t>(console.options.region);
  if (address >= kRomLow && address < kRomHigh) return 0;
  fault("read of an unmapped address");
}

// Gives nullptr when the span is not all main memory, as MainMemory::at does.
void* mainMemory(uint32_t address, uint32_t size) { return Console::current().memory.at(address, size); }
