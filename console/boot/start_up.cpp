#include <boot/start_up.h>

#include <common/devices.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/startup.h>

#include <sdk/pad.h>
#include <sdk/sif.h>

bool startConsole() {
  SifInitRpc(0);
  readRomVersion();
  sbv_patch_enable_lmb();
  sbv_patch_disable_prefix_check();
  // No reset of the I/O processor: the settings are read through the memory-card drivers the
  // console left running when it started the boot program.
  loadConfig();
  loadModules();
  setupDevices();
  padInit(0);
  if (padPortOpen(0, 0, padPortBuffer) == 0) return false;
  setupPad(0, 0);
  waitPadStable(0, 0);
  return true;
}
