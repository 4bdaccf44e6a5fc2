// The program starter's check of a file it is to start, on random bytes: what kind of file
// it is, and how far a program image in memory reaches.
#include <cstddef>
#include <cstdint>

#include "ee/program_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  classifyImage(data, size);
  imageExtent(data, size);
  return 0;
}
