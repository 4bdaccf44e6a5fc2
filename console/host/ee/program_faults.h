// Faults of program code. A program image that faults in its own code (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE) ends the run at once with exit code 3 and "fault: SIGSEGV at 0x1139 in
// the program image" on standard error, the address as in the image's file. What the
// program wrote to cards and USB stays as written. While the system loader loads or
// unloads an image, running its start or end code, a fault ends the run the same way with
// "fault: SIGILL while the program image was being loaded" (or "unloaded"). A fault
// anywhere else is handled as it was before, so that the console's own faults and
// sanitizer reports stay as they are.
#pragma once

#include <cstdint>

// Watches the code at [start, end) of a loaded image whose file addresses lie bias
// lower; the slot to forget it by, or -1 when as many images as can be are watched.
int watchProgramCode(uintptr_t start, uintptr_t end, uintptr_t bias);
void forgetProgramCode(int slot);

// While one lives, a fault that is not sent by kill() or raise() ends the run as a fault in
// program code does, wherever it lies: the system loader runs an image's start code before
// its code is watched, and its end code after.
class LoaderWatch {
 public:
  enum Work { Loading, Unloading };
  explicit LoaderWatch(Work work);
  ~LoaderWatch();
  LoaderWatch(const LoaderWatch&) = delete;
  LoaderWatch& operator=(const LoaderWatch&) = delete;

 private:
  const char* before_;  // the work watched when this began, for a watch within a watch
};
