// The boot program's driver modules: four from the ROM (the disc drive manager stays
// as the console left it), then qwerty in place of the disc file system, the extended
// I/O manager and file server, and the USB drivers.
#include <common/startup.h>

#include <carried_assets.h>

#include <iterator>

void loadModules() {
  static const char* const rom[] = {"rom0:SIO2MAN", "rom0:MCMAN", "rom0:MCSERV", "rom0:PADMAN"};
  const CarriedModule carried[] = {{qwertyIrx, &qwertyIrx_size},   {iomanXIrx, &iomanXIrx_size},
                                   {fileXioIrx, &fileXioIrx_size}, {usbdIrx, &usbdIrx_size},
                                   {usbMassIrx, &usbMassIrx_size}};
  loadModuleList(rom, std::size(rom), carried, std::size(carried));
}
