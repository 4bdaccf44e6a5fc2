/*
 * Checks the qwerty module against the recording fake. Its entry is declared for the kModuleQwerty
 * image; it starts remote calls, removes any earlier device of its name and adds its own. That
 * device's open answers by the name's first letter, and its other operations fail. The fixture
 * runs the entry before each test and then clears the record, so each test compares only the calls
 * it caused.
 */
#include <iop/qwerty.h>

#include <sdk/module_image.h>

#include <gtest/gtest.h>

#include "fake_iop.h"

namespace {

using Calls = std::vector<std::string>;

class Qwerty : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::iop.calls.clear();
    // DelDrv fails in the fake, as when there is no earlier device, yet the entry returns 0 and
    // adds its device.
    ASSERT_EQ(qwertyEntry(0, nullptr), 0);
    ASSERT_NE(fake::iop.device, nullptr);
    fake::iop.calls.clear();
  }

  int open(const char* name) {
    IopFile file{1, 0, fake::iop.device, nullptr};
    return fake::iop.device->ops->open(&file, name, 1);
  }
};

// A plain TEST, so no fixture set-up runs: the declaration is checked as static initialization
// left it, and a fresh entry call then shows the order of calls.
TEST(QwertyEntry, IsDeclaredForItsImageAndReplacesAnEarlierDevice) {
  EXPECT_STREQ(fake::declaredImage, kModuleQwerty);
  EXPECT_EQ(fake::declaredEntry, &qwertyEntry);
  fake::iop.calls.clear();
  EXPECT_EQ(qwertyEntry(0, nullptr), 0);
  EXPECT_EQ(fake::iop.calls, (Calls{"sceSifInitRpc 0", "DelDrv qwerty", "AddDrv qwerty"}));
  const IopDevice& device = *fake::iop.device;
  EXPECT_STREQ(device.name, "qwerty");
  EXPECT_EQ(device.type, 0x10u);
  EXPECT_EQ(device.version, 1u);
  EXPECT_STREQ(device.description, "qwerty");
  EXPECT_EQ(device.ops->init(fake::iop.device), 0);
}

TEST_F(Qwerty, OpenAnswersByTheNamesFirstLetter) {
  const struct {
    const char* name;
    int diskType;
    int result;
    Calls calls;
  } cases[] = {
      {"t", 0x00, static_cast<int>(0xFF000000u), {"sceCdGetDiskType"}},
      {"t", 0x14, static_cast<int>(0xFF000014u), {"sceCdGetDiskType"}},
      {"type-of-disc", 0x12, static_cast<int>(0xFF000012u), {"sceCdGetDiskType"}},
      {"t", 0x1FD, static_cast<int>(0xFF0000FDu), {"sceCdGetDiskType"}},  // only the low byte
      {"s", 0, -1, {"sceCdStop"}},
      {"r", 0, -1, {"sceCdDiskReady 0"}},
      {"c", 0, -1, {"sceCdSeek 0", "sceCdSync 0"}},
      {"x", 0, -1, {}},
      {"T", 0, -1, {}},
      {"", 0, -1, {}},
  };
  // For "t" the answer is 0xFF000000 with the disc type's low byte at the bottom, so 0x1FD gives
  // 0xFF0000FD. Only the first letter counts and the match is case-sensitive, so "T", "x" and ""
  // answer -1 with no calls.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::iop.calls.clear();
    fake::iop.diskType = c.diskType;
    EXPECT_EQ(open(c.name), c.result);
    EXPECT_EQ(fake::iop.calls, c.calls);
  }
}

TEST_F(Qwerty, EveryOtherOperationFails) {
  IopDeviceOps& ops = *fake::iop.device->ops;
  IopFile file{1, 0, fake::iop.device, nullptr};
  char buffer[16] = {};
  EXPECT_EQ(ops.deinit(fake::iop.device), -1);
  EXPECT_EQ(ops.format(&file), -1);
  EXPECT_EQ(ops.close(&file), -1);
  EXPECT_EQ(ops.read(&file, buffer, 16), -1);
  EXPECT_EQ(ops.write(&file, buffer, 16), -1);
  EXPECT_EQ(ops.lseek(&file, 0, 0), -1);
  EXPECT_EQ(ops.ioctl(&file, 0, buffer), -1);
  EXPECT_EQ(ops.remove(&file, "t"), -1);
  EXPECT_EQ(ops.mkdir(&file, "t"), -1);
  EXPECT_EQ(ops.rmdir(&file, "t"), -1);
  EXPECT_EQ(ops.dopen(&file, ""), -1);
  EXPECT_EQ(ops.dclose(&file), -1);
  EXPECT_EQ(ops.dread(&file, buffer), -1);
  EXPECT_EQ(ops.getstat(&file, "t", buffer), -1);
  EXPECT_EQ(ops.chstat(&file, "t", buffer, 0), -1);
  // None of these operations reaches a CD or driver service.
  EXPECT_TRUE(fake::iop.calls.empty());
}

}  // namespace
