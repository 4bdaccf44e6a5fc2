/*
 * Fills the device table with each device's label, status and root path. Only USB storage gets a
 * probed status, from binding its RPC client. The memory-card library is initialised last.
 */
#include <common/devices.h>

#include <sdk/memcard.h>
#include <sdk/usbmass.h>

#include <cstdio>

DeviceEntry DeviceTable[kDeviceCount];

namespace {

void setEntry(int device, const char* name, int32_t status, const char* root) {
  DeviceEntry& entry = DeviceTable[device];
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  entry.status = status;
  std::snprintf(entry.root, sizeof entry.root, "%s", root);
}

}  // namespace

int setupDevices() {
  setEntry(kDeviceCard1, "MC0:", kDeviceAbsent, "mc0:/");
  setEntry(kDeviceCard2, "MC1:", kDeviceAbsent, "mc1:/");
  setEntry(kDeviceDisc, "cdrom0:", kDeviceAbsent, "cdrom0:\\");
  // A negative bind result leaves USB storage marked absent.
  const int32_t usb = usb_mass_bindRpc() >= 0 ? kDevicePresent : kDeviceAbsent;
  setEntry(kDeviceUsb, "mass:", usb, "mass:/");
  mcInit(MC_TYPE_ROM_SERVER);
  return 0;
}
