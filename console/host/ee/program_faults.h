// Faults of program code. A program image that faults in its own code (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE) ends the run at once with exit code 3 and "fault: SIGSEGV at 0x1139 in
// the program image" on standard error, the address as in the image's file. What the
// program wrote to cards and USB stays as written. A fault anywhere else is handled as
// it was before, so that the console's own faults and sanitizer reports stay as they are.
#pragma once

#include <cstdint>

// Watches the code at [start, end) of a loaded image whose file addresses lie bias
// lower; the slot to forget it by, or -1 when as many images as can be are watched.
int watchProgramCode(uintptr_t start, uintptr_t end, uintptr_t bias);
void forgetProgramCode(int slot);
