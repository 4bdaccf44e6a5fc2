/*
 * Sends disc drive commands as opens of special paths; discType keeps the result's low byte.
 */
#include <boot/disc_drive.h>

#include <sdk/fileio.h>

int discType() { return fioOpen("qwerty:t", FIO_RDONLY) & 0xFF; }

void stopDisc() { fioOpen("qwerty:s", FIO_RDONLY); }

void waitDiscReady() { fioOpen("qwerty:r", FIO_RDONLY); }
