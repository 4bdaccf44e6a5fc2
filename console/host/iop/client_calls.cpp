// Clients of the carried drivers' remote services: disc file system and USB mass storage.
#include <sdk/cdfs.h>
#include <sdk/usbmass.h>

#include "run/console.h"

namespace {

constexpr int kUsbBindAttempts = 4096;
constexpr int64_t kUsbBindPauseNs = 100'000;

}  // namespace

int CDVD_Init() {
  Console& console = Console::current();
  // Without the driver this retries for ever, as on the console; a frame limit ends it.
  while (!console.modules.has(IopService::DiscFileSystem)) console.clock.advanceToNextVerticalBlank();
  return 0;
}

void CDVD_FlushCache() {}

int usb_mass_bindRpc() {
  Console& console = Console::current();
  for (int attempt = 0; attempt < kUsbBindAttempts; ++attempt) {
    if (console.modules.has(IopService::UsbMassStorage)) return 0;
    console.clock.advance(kUsbBindPauseNs);
  }
  return -1;
}
