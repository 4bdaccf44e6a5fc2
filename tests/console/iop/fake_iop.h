// The I/O-processor services qwerty imports, recording every call.
#pragma once

#include <sdk/iop.h>

#include <string>
#include <vector>

namespace fake {

struct Iop {
  std::vector<std::string> calls;  // in order, e.g. "AddDrv qwerty", "sceCdSeek 0"
  IopDevice* device = nullptr;     // the last device added
  int diskType = 0;                // what sceCdGetDiskType answers
};

extern Iop iop;

// The module entry declared and the image name it was declared under. Plain pointers: they are
// set while the program's static objects are still being made.
extern const char* declaredImage;
extern IopModuleEntry declaredEntry;

}  // namespace fake
