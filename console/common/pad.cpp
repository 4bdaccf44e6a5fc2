/*
 * Reads controller 1 into padState, keeping each press as a one-read edge, and puts a pad into its
 * DualShock mode before the first read.
 */
#include <common/pad.h>

PadState padState;
alignas(64) uint8_t padPortBuffer[PAD_PORT_BUFFER_SIZE];

namespace {

PadButtonStatus readBuffer;

// Asks for the number of modes with index -1, then looks for the DualShock id among the table's
// entries.
bool hasDualShockMode(int port, int slot) {
  const int modes = padInfoMode(port, slot, PAD_INFO_MODE_TABLE, -1);
  for (int i = 0; i < modes; ++i)
    if (padInfoMode(port, slot, PAD_INFO_MODE_TABLE, i) == PAD_ID_DUALSHOCK) return true;
  return false;
}

}  // namespace

bool readPadState() {
  if (padRead(0, 0, &readBuffer) == 0) return false;
  // The library reports a held button as a 0 bit.
  const uint32_t buttons = readBuffer.bytes[2] | readBuffer.bytes[3] << 8;
  // Inverted and masked to 16 bits, a set bit now means a held button.
  const uint32_t held = ~buttons & 0xFFFF;
  // A press counts once: START held over two reads sets PAD_START in pressed only on the first.
  padState.pressed = held & ~padState.previous;
  padState.previous = held;
  padState.current = held;
  return true;
}

int waitPadStable(int port, int slot) {
  for (;;) {
    const int state = padGetState(port, slot);
    if (state == PAD_STATE_STABLE || state == PAD_STATE_FINDCTP1) return 0;
  }
}

int setupPad(int port, int slot) {
  waitPadStable(port, slot);
  if (!hasDualShockMode(port, slot)) return 1;
  if (padInfoMode(port, slot, PAD_INFO_CURRENT_EXTENDED_ID, 0) == 0) return 1;
  padSetMainMode(port, slot, PAD_MODE_DUALSHOCK, PAD_MODE_LOCKED);
  waitPadStable(port, slot);
  return 1;
}
