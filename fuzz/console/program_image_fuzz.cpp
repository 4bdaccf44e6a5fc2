// The program starter's check of a file it is to start, on random bytes: what kind of file
// it is, how far a program image in memory reaches, and whether the system loader could
// rely on its headers and tables.
#include <cstddef>
#include <cstdint>

#include "ee/program_image.h"
#include "ee/program_image_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  classifyImage(data, size);
  imageExtent(data, size);
  imageProblem(data, size);
  return 0;
}
