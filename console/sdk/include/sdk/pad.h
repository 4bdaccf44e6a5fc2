// Controller library: ports, states, mode information and the button-status record.
#pragma once

#include <cstdint>

// Controller states reported by padGetState.
inline constexpr int PAD_STATE_DISCONNECT = 0;
inline constexpr int PAD_STATE_FINDPAD = 1;
inline constexpr int PAD_STATE_FINDCTP1 = 2;
inline constexpr int PAD_STATE_EXECCMD = 5;
inline constexpr int PAD_STATE_STABLE = 6;
inline constexpr int PAD_STATE_ERROR = 7;

// What padInfoMode tells.
inline constexpr int PAD_INFO_CURRENT_ID = 1;
inline constexpr int PAD_INFO_CURRENT_EXTENDED_ID = 2;
inline constexpr int PAD_INFO_MODE_TABLE = 4;

// Mode identifiers in the mode table.
inline constexpr int PAD_ID_DIGITAL = 4;
inline constexpr int PAD_ID_DUALSHOCK = 7;

// padSetMainMode arguments.
inline constexpr int PAD_MODE_DUALSHOCK = 1;
inline constexpr int PAD_MODE_LOCKED = 3;

// Button bits of the button word as the library reports them: a bit is 0 while its
// button is held.
inline constexpr uint16_t PAD_SELECT = 0x0001;
inline constexpr uint16_t PAD_L3 = 0x0002;
inline constexpr uint16_t PAD_R3 = 0x0004;
inline constexpr uint16_t PAD_START = 0x0008;
inline constexpr uint16_t PAD_UP = 0x0010;
inline constexpr uint16_t PAD_RIGHT = 0x0020;
inline constexpr uint16_t PAD_DOWN = 0x0040;
inline constexpr uint16_t PAD_LEFT = 0x0080;
inline constexpr uint16_t PAD_L2 = 0x0100;
inline constexpr uint16_t PAD_R2 = 0x0200;
inline constexpr uint16_t PAD_L1 = 0x0400;
inline constexpr uint16_t PAD_R1 = 0x0800;
inline constexpr uint16_t PAD_TRIANGLE = 0x1000;
inline constexpr uint16_t PAD_CIRCLE = 0x2000;
inline constexpr uint16_t PAD_CROSS = 0x4000;
inline constexpr uint16_t PAD_SQUARE = 0x8000;

// The 32-byte button-status record; bytes 2 and 3 hold the button word,
// little-endian.
struct PadButtonStatus {
  uint8_t bytes[32];
};

// The port buffer handed to padPortOpen: 256 bytes aligned to 64.
inline constexpr int PAD_PORT_BUFFER_SIZE = 256;

int padInit(int mode);
// Nonzero when the port was opened; the buffer belongs to the library from then on.
int padPortOpen(int port, int slot, void* portBuffer);
int padPortClose(int port, int slot);
int padGetState(int port, int slot);
// Nonzero when data was delivered into status.
int padRead(int port, int slot, PadButtonStatus* status);
// PAD_INFO_MODE_TABLE with index -1: the number of mode-table entries; with index i:
// the mode identifier of entry i. PAD_INFO_CURRENT_EXTENDED_ID: the current extended
// mode identifier, 0 when the controller has no extended functions.
int padInfoMode(int port, int slot, int info, int index);
int padSetMainMode(int port, int slot, int mode, int lock);
