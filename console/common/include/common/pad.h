// Controller 1: the per-pass read of the buttons and the set-up of the controller's mode.
#pragma once

#include <sdk/pad.h>

#include <cstdint>

// Buttons as bits of PadState's words (bit set = held or newly pressed): the library's bits,
// of which the programs use START, UP, RIGHT, DOWN, LEFT, TRIANGLE and CROSS.
struct PadState {
  uint32_t current;   // held at the last successful read
  uint32_t pressed;   // held at the last successful read and not at the one before
  uint32_t previous;  // current of the last successful read
};

extern PadState padState;

// Handed to padPortOpen at start-up; the controller library owns it for the rest of the run.
alignas(64) extern uint8_t padPortBuffer[PAD_PORT_BUFFER_SIZE];

// Reads controller 1 and works out the newly pressed buttons. false when no data came, and
// padState is then unchanged.
bool readPadState();
// Waits, without limit, until the controller reports STABLE or FINDCTP1. Always 0.
int waitPadStable(int port, int slot);
// Switches a DualShock controller into DualShock mode, locked; other controllers stay as they
// are. Always 1.
int setupPad(int port, int slot);
