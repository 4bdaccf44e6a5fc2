// The SYSTEM.CNF reader on any file: it answers a kind or -1 and leaves a path that ends inside
// the caller's buffer.
#include <boot/system_cnf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../console/memory_file_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::serveFile("mass:/SYSTEM.CNF", data, size);
  char path[kSystemCnfPathSize + 16];
  std::memset(path, 0x55, sizeof path);
  const int32_t kind = readSystemCnf(path);
  const size_t length = strnlen(path, kSystemCnfPathSize);
  if (!fuzzing::allClosed() || length >= kSystemCnfPathSize) std::abort();
  if (kind != -1 && kind != kSystemCnfBoot && kind != kSystemCnfBoot2) std::abort();
  if (kind > 0 && length < 6) std::abort();
  for (size_t i = kSystemCnfPathSize; i < sizeof path; ++i)
    if (path[i] != 0x55) std::abort();
  return 0;
}
