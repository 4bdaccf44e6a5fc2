/*
 * Registers the "qwerty" device on the I/O processor. Every operation but open fails with -1, and
 * open runs the disc-drive command chosen by its name.
 */
#include <iop/qwerty.h>

#include <sdk/module_image.h>

IopDevice QwertyDriver;

namespace {

IopDeviceOps qwertyOperations;

int doNothing(IopDevice*) { return 0; }

// Every operation but init and open: does nothing and fails.
template <typename... Arguments>
int refuse(Arguments...) {
  return -1;
}

}  // namespace

int qwertyOpen(IopFile*, const char* name, int) {
  // A null name counts as no command and falls through to -1.
  const char command = name ? name[0] : '\0';
  if (command == 'c') {
    sceCdSeek(0);
    // sceCdSync waits until the seek ends, so open returns only after it.
    sceCdSync(0);
  }
  if (command == 'r') sceCdDiskReady(0);
  if (command == 's') sceCdStop();
  // Only the disc type's low byte is kept, under 0xFF000000; a type of 0x12 gives 0xFF000012.
  if (command == 't') return static_cast<int>(0xFF000000u | (static_cast<unsigned>(sceCdGetDiskType()) & 0xFFu));
  return -1;
}

int qwertyEntry(int, char**) {
  sceSifInitRpc(0);
  qwertyOperations = IopDeviceOps{doNothing, refuse, refuse, qwertyOpen, refuse, refuse, refuse, refuse, refuse,
                                  refuse,    refuse, refuse, refuse,     refuse, refuse, refuse, refuse};
  QwertyDriver = IopDevice{"qwerty", IOP_DEVICE_FILESYSTEM, 1, "qwerty", &qwertyOperations};
  // Removing an earlier "qwerty" first lets AddDrv succeed when the module is loaded again.
  DelDrv("qwerty");
  AddDrv(&QwertyDriver);
  return 0;
}

IOP_MODULE_ENTRY(kModuleQwerty, qwertyEntry);
