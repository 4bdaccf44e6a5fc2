/*
 * Checks that setupDevices fills the four-entry DeviceTable with fixed names and roots, zero free
 * space and start statuses. It also checks that the memory card library is initialised once with
 * type 0, and that the USB entry's status follows the bind result.
 */
#include <common/devices.h>

#include <gtest/gtest.h>

#include <string>

#include "fake_console.h"

TEST(SetupDevices, FillsNamesRootsAndStartStatus) {
  fake::reset();
  EXPECT_EQ(setupDevices(), 0);
  const struct {
    const char* name;
    const char* root;
  } expected[] = {{"MC0:", "mc0:/"}, {"MC1:", "mc1:/"}, {"cdrom0:", "cdrom0:\\"}, {"mass:", "mass:/"}};
  for (int device = 0; device < kDeviceCount; ++device) {
    EXPECT_STREQ(DeviceTable[device].name, expected[device].name);
    EXPECT_STREQ(DeviceTable[device].root, expected[device].root);
    EXPECT_EQ(DeviceTable[device].freeKB, 0);
  }
  EXPECT_EQ(DeviceTable[kDeviceCard1].status, 0);
  EXPECT_EQ(DeviceTable[kDeviceDisc].status, 0);
  EXPECT_EQ(fake::console.mcInitCalls, std::vector<int>{0});
}

TEST(SetupDevices, MarksUsbStoragePresentOnlyWhenItsClientIsBound) {
  // Bind results 0 and 5 both give status 2, and only the negative one leaves it at 0.
  for (const auto& [bind, status] : {std::pair{0, 2}, {5, 2}, {-1, 0}}) {
    fake::reset();
    fake::console.usbBind = bind;
    setupDevices();
    EXPECT_EQ(DeviceTable[kDeviceUsb].status, status) << "bind result " << bind;
  }
}
