// A test program: loads qwerty from its own image, opens and closes both controller
// ports, and starts mc0:/BOOT/APP/APP.ELF through the carried program starter.
#include <sdk/kernel.h>
#include <sdk/pad.h>
#include <sdk/sif.h>

#include <carried_assets.h>

#include "start_program.h"

int handOverProgram() {
  sbv_patch_enable_lmb();
  int moduleResult = 0;
  SifExecModuleBuffer(const_cast<unsigned char*>(qwertyIrx), qwertyIrx_size, 0, nullptr, &moduleResult);
  static char portBuffers[2][256];
  padInit(0);
  for (int port = 0; port < 2; ++port) padPortOpen(port, 0, portBuffers[port]);
  for (int port = 0; port < 2; ++port) padPortClose(port, 0);
  startThroughStarter("mc0:/BOOT/APP/APP.ELF");
  return 1;
}
