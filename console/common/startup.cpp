/*
 * Reboots the I/O processor, reads the console's region letter and loads a list of driver modules,
 * the steps each program's main calls in turn.
 */
#include <common/delay.h>
#include <common/region.h>
#include <common/startup.h>

#include <sdk/fileio.h>
#include <sdk/kernel.h>
#include <sdk/sif.h>
#include <sdk/usbmass.h>

namespace {

// Units of the pause that gives the drivers time after loading.
constexpr int32_t kDriverSettleUnits = 3;
constexpr int kRomVersionLength = 16;
constexpr int kRegionIndex = 4;

}  // namespace

void resetIop() {
  SifIopReset("rom0:UDNL rom0:EELOADCNF", 0);
  while (!SifIopSync()) {
  }
  // Each binding below belonged to the processor before the reboot, so all are closed before the
  // remote-call layer opens again.
  fioExit();
  SifExitIopHeap();
  SifLoadFileExit();
  SifExitRpc();
  SifExitCmd();
  SifInitRpc(0);
  FlushCache(kWritebackDataCache);
  FlushCache(kInvalidateInstructionCache);
}

int readRomVersion() {
  // Zeroed, so a ROM version that cannot be read leaves version[4] zero and gives 'A'.
  char version[kRomVersionLength] = {};
  const int file = fioOpen("rom0:ROMVER", FIO_RDONLY);
  if (file >= 0) {
    fioRead(file, version, kRomVersionLength);
    fioClose(file);
  }
  const char region = version[kRegionIndex];
  regionLetter = region == 'E' ? 'E' : region == 'J' ? 'I' : 'A';
  return 0;
}

void loadModuleList(const char* const* romModules, size_t romCount, const CarriedModule* carried,
                    size_t carriedCount) {
  for (size_t i = 0; i < romCount; ++i) SifLoadModule(romModules[i], 0, nullptr);
  for (size_t i = 0; i < carriedCount; ++i) {
    int moduleResult = 0;
    SifExecModuleBuffer(const_cast<unsigned char*>(carried[i].start), *carried[i].length, 0, nullptr, &moduleResult);
  }
  // The pause lets the drivers start before the USB mass-storage client binds to them.
  delayUnits(kDriverSettleUnits);
  usb_mass_bindRpc();
}
