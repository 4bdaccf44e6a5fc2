#include "ee/starter.h"

#include <sdk/fileio.h>
#include <sdk/module_image.h>

#include <cstring>
#include <string>

#include "run/console.h"

namespace {

bool startsWithElfMagic(Console& console, const std::string& path) {
  const int handle = console.files.open(path, FIO_RDONLY);
  if (handle < 0) return false;
  unsigned char magic[4] = {};
  const int got = console.files.read(handle, magic, sizeof magic);
  console.files.close(handle);
  return got == 4 && std::memcmp(magic, "\x7F" "ELF", 4) == 0;
}

}  // namespace

void runStarter(Console& console, uint32_t entry, int argc, char** argv) {
  if (entry < kStarterLow || entry >= kStarterHigh || !console.memory.holds(kStarterTag, kStarterLow, kStarterHigh))
    fault("ExecPS2 to an entry that is not the program starter");
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) fault("program starter started without a program path");
  const std::string path = argv[0];
  if (!startsWithElfMagic(console, path)) throw RunEnded{ExitCode::StartFailed, "start failed: " + path};
  throw RunEnded{ExitCode::Handover, "start: " + path};
}
