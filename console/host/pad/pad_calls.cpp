// The controller library on the simulated controller.
#include <sdk/pad.h>

#include "run/console.h"

namespace {

// The controller calls that open or read the pad work only while the controller service is loaded;
// SifIopReset closes port 0 when the IOP reboots.
bool serviceThere() { return Console::current().modules.has(IopService::Controller); }

}  // namespace

int padInit(int) { return serviceThere() ? 1 : 0; }

int padPortOpen(int port, int slot, void* portBuffer) {
  Console& console = Console::current();
  if (!serviceThere() || portBuffer == nullptr) return 0;
  return console.pad.openPort(port, slot, console.clock.frame()) ? 1 : 0;
}

// Closing needs no loaded service and reports success whatever the port.
int padPortClose(int port, int slot) {
  Console::current().pad.closePort(port, slot);
  return 1;
}

int padGetState(int port, int slot) {
  Console& console = Console::current();
  const int state = console.pad.state(port, slot, console.clock.frame());
  // The library's state moves on at vertical blanks: a poller waits for the next.
  if (state != PAD_STATE_STABLE) console.clock.advanceToNextVerticalBlank();
  return state;
}

int padRead(int port, int slot, PadButtonStatus* status) {
  Console& console = Console::current();
  if (status == nullptr || console.pad.state(port, slot, console.clock.frame()) != PAD_STATE_STABLE) return 0;
  // Buttons go out active low, a held button being a 0 bit, low byte first; e.g. held 0x0001 gives
  // the word 0xFFFE, so bytes[2] is 0xFE and bytes[3] is 0xFF.
  const uint16_t word = static_cast<uint16_t>(~console.pad.held());
  status->bytes[0] = 0;
  status->bytes[1] = 0x73;
  status->bytes[2] = static_cast<uint8_t>(word);
  status->bytes[3] = static_cast<uint8_t>(word >> 8);
  return 1;
}

int padInfoMode(int port, int slot, int info, int index) {
  return Console::current().pad.modeInfo(port, slot, info, index);
}

// No service check is needed here: a port that never opened fails in Controller::answers.
int padSetMainMode(int port, int slot, int mode, int) {
  Console& console = Console::current();
  return console.pad.setMainMode(port, slot, mode, console.clock.frame()) ? 1 : 0;
}
