// Starting another program: the path of an installed application's start file, and the
// hand-over to the carried program starter.
#include <boot/installed_app.h>
#include <boot/launch.h>

#include <common/delay.h>
#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>

#include <sdk/fileio.h>
#include <sdk/hardware.h>
#include <sdk/kernel.h>
#include <sdk/pad.h>
#include <sdk/sif.h>

#include <carried_assets.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kFadeFrames = 80;
constexpr int kLaunchPause = 2;
constexpr uint32_t kLoadableSegment = 1;
constexpr uint32_t kElfHeaderSize = 52;
constexpr uint32_t kProgramHeaderSize = 32;

uint32_t word32(uint32_t offset) {
  uint32_t value;
  std::memcpy(&value, starterElf + offset, sizeof value);
  return value;
}

uint16_t word16(uint32_t offset) {
  uint16_t value;
  std::memcpy(&value, starterElf + offset, sizeof value);
  return value;
}

struct Segment {
  uint32_t type, offset, address, fileSize, memorySize;
};

Segment segment(uint16_t index) {
  const uint32_t at = word32(28) + kProgramHeaderSize * index;
  return {word32(at), word32(at + 4), word32(at + 8), word32(at + 16), word32(at + 20)};
}

bool headersInside(uint32_t size) {
  if (size < kElfHeaderSize) return false;
  const uint64_t end = uint64_t{word32(28)} + uint64_t{kProgramHeaderSize} * word16(44);
  return end <= size;
}

// The starter is carried data of our own, but nothing is copied from outside the image or to
// outside main memory should it ever be malformed.
bool segmentsFit() {
  const uint32_t size = starterElf_size;
  if (!headersInside(size)) return false;
  for (uint16_t i = 0; i < word16(44); ++i) {
    const Segment s = segment(i);
    if (s.type != kLoadableSegment) continue;
    if (uint64_t{s.offset} + s.fileSize > size || s.fileSize > s.memorySize) return false;
    if (mainMemory(s.address, s.memorySize) == nullptr) return false;
  }
  return true;
}

void copySegments() {
  for (uint16_t i = 0; i < word16(44); ++i) {
    const Segment s = segment(i);
    if (s.type != kLoadableSegment) continue;
    auto* memory = static_cast<unsigned char*>(mainMemory(s.address, s.memorySize));
    std::memcpy(memory, starterElf + s.offset, s.fileSize);
    std::memset(memory + s.fileSize, 0, s.memorySize - s.fileSize);
  }
}

void fadeOut(GsDriver& context) {
  for (int level = 0; level < kFadeFrames; ++level) {
    clearScreen(context, level);
    endFrame(context);
  }
}

}  // namespace

int makeLaunchPath(int32_t index, char* buffer) {
  buffer[0] = 0;
  const InstalledApp* app = installedApp(index);
  if (app == nullptr) return 0;
  // Installs always record memory card 1; a damaged record's device number means the same.
  const int device = app->device >= 0 && app->device < kDeviceCount ? app->device : kDeviceCard1;
  const char* root = DeviceTable[device].root;
  const size_t rootLength = std::strlen(root);
  const char separator = rootLength > 0 && root[rootLength - 1] == '/' ? '/' : '\\';
  char folder[sizeof app->folder + 1];
  char startFile[sizeof app->startFile + 1];
  fieldText(app->folder, folder);
  fieldText(app->startFile, startFile);
  // A root never fills its whole field; the precision lets the compiler see the path fits.
  constexpr int kRootLength = sizeof DeviceEntry::root - 1;
  std::snprintf(buffer, kLaunchPathSize, "%.*sBOOT%c%s%c%s", kRootLength, root, separator, folder, separator,
                startFile);
  return 0;
}

int launchLoader(GsDriver& context, const char* second, const char* first) {
  fadeOut(context);
  delayUnits(kLaunchPause);
  if (std::memcmp(starterElf, "\x7F" "ELF", 4) != 0 || !segmentsFit()) return -1;
  copySegments();
  padPortClose(0, 0);
  padPortClose(1, 0);
  fioExit();
  SifInitRpc(0);
  SifExitRpc();
  FlushCache(kWritebackDataCache);
  FlushCache(kInvalidateInstructionCache);
  static char* argv[2];
  argv[0] = const_cast<char*>(first);
  argv[1] = const_cast<char*>(second);
  const uintptr_t entry = word32(24);
  ExecPS2(reinterpret_cast<void*>(entry), nullptr, 2, argv);
  return 0;
}
