// The disc program: start-up from the install disc, then the install, option and ready
// screens. It ends only when controller 1's port cannot be opened.
#include <disc/install_boot.h>
#include <disc/screens.h>

#include <common/devices.h>
#include <common/display.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/startup.h>
#include <common/texts.h>

#include <sdk/cdfs.h>
#include <sdk/pad.h>
#include <sdk/sif.h>

int main() {
  SifInitRpc(0);
  resetIop();
  readRomVersion();
  sbv_patch_enable_lmb();
  sbv_patch_disable_prefix_check();
  // The card modules are not loaded yet: this always gives the region's defaults.
  loadConfig();
  loadModules();
  CDVD_Init();
  CDVD_FlushCache();
  setupDevices();
  measureCardFree();

  padInit(0);
  if (padPortOpen(0, 0, padPortBuffer) == 0) return 0;
  setupPad(0, 0);
  waitPadStable(0, 0);

  setupLanguages();
  GsDriver context;
  setupDisplay(context);

  installScreen(context);
  // mc0:/BOOT was just made anew, so this gives the region's defaults again.
  loadConfig();
  optionScreen(context);
  readyScreen(context);
}
