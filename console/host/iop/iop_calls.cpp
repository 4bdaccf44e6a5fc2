// What a module running on the simulated I/O processor imports: the I/O manager's
// device registration, the remote-call layer and the disc drive's commands.
#include <sdk/iop.h>

#include "iop/modules.h"
#include "run/console.h"

namespace {

// A drive that was stopped takes this long to be ready again.
constexpr int64_t kSpinUpNs = 500'000'000;
constexpr int kDriveReady = 2;

}  // namespace

int AddDrv(IopDevice* device) { return Console::current().files.addDriver(device); }

int DelDrv(const char* name) { return name ? Console::current().files.deleteDriver(name) : -1; }

void sceSifInitRpc(int) {}

int sceCdSeek(uint32_t) { return 1; }

int sceCdSync(int) { return 0; }

int sceCdGetDiskType() { return Console::current().discType(); }

int sceCdDiskReady(int) {
  Console& console = Console::current();
  if (console.discType() != 0 && !console.discSpinning) {
    console.clock.advance(kSpinUpNs);
    console.discSpinning = true;
  }
  return kDriveReady;
}

int sceCdStop() {
  Console::current().discSpinning = false;
  return 1;
}

bool iopRegisterModuleEntry(const char* imageName, IopModuleEntry entry) {
  IopModules::entries()[imageName] = entry;
  return true;
}
