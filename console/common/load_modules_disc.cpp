// The disc program's driver modules: five from the ROM, then the disc file system,
// the extended I/O manager and file server, and the USB drivers it carries.
#include <common/startup.h>

#include <carried_assets.h>

#include <iterator>

void loadModules() {
  static const char* const rom[] = {"rom0:SIO2MAN", "rom0:MCMAN", "rom0:MCSERV", "rom0:PADMAN", "rom0:CDVDMAN"};
  const CarriedModule carried[] = {{cdfsIrx, &cdfsIrx_size},     {iomanXIrx, &iomanXIrx_size},
                                   {fileXioIrx, &fileXioIrx_size}, {usbdIrx, &usbdIrx_size},
                                   {usbMassIrx, &usbMassIrx_size}};
  loadModuleList(rom, std::size(rom), carried, std::size(carried));
}
