// qwerty: a device whose open performs a disc-drive command chosen by the first letter of the
// name and returns a code instead of a file ("qwerty:t" the disc type, "qwerty:s" stop,
// "qwerty:r" wait until ready, "qwerty:c" seek to sector 0).
#pragma once

#include <sdk/iop.h>

// The device record that the entry registers.
extern IopDevice QwertyDriver;

// The module's entry: registers the device, replacing an earlier registration. Returns 0, so
// the module stays resident. Its arguments are ignored.
int qwertyEntry(int argc, char** argv);

// The device's open operation: 0xFF000000 | disc type for "t", -1 for everything else.
int qwertyOpen(IopFile* file, const char* name, int mode);
