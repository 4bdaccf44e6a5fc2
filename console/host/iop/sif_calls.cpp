// Remote calls to the simulated I/O processor: its reboot and its module loader.
#include <sdk/sif.h>

#include "run/console.h"

namespace {

// Virtual time one poll of the reboot report takes.
constexpr int64_t kSyncPollNs = 1'000'000;

}  // namespace

void SifInitRpc(int) {}
void SifExitRpc() {}
void SifExitCmd() {}
void SifExitIopHeap() {}
void SifLoadFileExit() {}

int SifIopReset(const char*, int) {
  Console& console = Console::current();
  console.modules.reboot();
  console.files.dropAll();
  console.programs.releaseModules();
  console.pad.closePort(0, 0);  // the controller library's service went with the reboot
  return 1;
}

int SifIopSync() {
  Console& console = Console::current();
  console.clock.advance(kSyncPollNs);
  return console.modules.takeRebootReport();
}

int SifLoadModule(const char* path, int, const char*) {
  if (path == nullptr) return -1;
  return Console::current().modules.loadRomModule(path);
}

int SifExecModuleBuffer(void* image, uint32_t size, uint32_t, const char*, int* moduleResult) {
  return Console::current().modules.loadImage(static_cast<const uint8_t*>(image), size, moduleResult);
}

int sbv_patch_enable_lmb() {
  Console::current().modules.allowLoadingFromMemory();
  return 0;
}

int sbv_patch_disable_prefix_check() {
  Console::current().modules.allowAnyPathPrefix();
  return 0;
}
