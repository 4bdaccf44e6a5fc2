// Memory-card library: card information, completed by a wait for the card operation.
#pragma once

// Command set of the console ROM's memory-card server.
inline constexpr int MC_TYPE_ROM_SERVER = 0;

// Card types reported by mcGetInfo.
inline constexpr int MC_CARD_NONE = 0;
inline constexpr int MC_CARD_PS1 = 1;
inline constexpr int MC_CARD_PS2 = 2;
inline constexpr int MC_CARD_POCKETSTATION = 3;

// Waiting mode of mcSync.
inline constexpr int MC_WAIT = 0;

int mcInit(int type);
// Starts the card-information operation for a port and slot; the type, free space
// in kilobytes and formatted flag (1 formatted, 0 not) arrive when mcSync completes
// it. Returns 0 when the operation was started.
int mcGetInfo(int port, int slot, int* type, int* freeKB, int* formatted);
// Waits for the pending card operation (mode MC_WAIT). *result of an information
// operation: 0 the same card as last time, -1 a formatted card was inserted,
// -2 an unformatted card was inserted, below -2 no card.
int mcSync(int mode, int* command, int* result);
