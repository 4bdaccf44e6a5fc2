// The start path of a USB device's SYSTEM.CNF: the key, the "cdrom0:" rewrite and the path's end.
#include <boot/system_cnf.h>

#include <gtest/gtest.h>

#include <string>

#include "install_console.h"

namespace {

// One SYSTEM.CNF text, the kind parseSystemCnf must return, and the path it must write when that
// kind is positive.
struct Case {
  std::string text;
  int32_t kind;
  std::string path;
};

// Longer than the path buffer: the case below expects the path cut to its first 255 characters.
const std::string k300(300, 'a');

// Kind 2 comes from BOOT2 and 1 from BOOT, found even inside another word; every "cdrom0:\"
// becomes "mass:/", the ";1" at the end goes, the path stops at a zero byte, and a rewrite that
// would overflow ends the path before it.
const Case kCases[] = {
    {"BOOT2 = cdrom0:\\MAIN.ELF;1\r\nVER = 1.10\r\n", 2, "mass:/MAIN.ELF"},
    {"BOOT2=cdrom0:\\DIR\\GAME.ELF;1", 2, "mass:/DIR\\GAME.ELF"},
    {"BOOT = cdrom:\\MAIN.EXE;1\r\n", 1, "cdrom:\\MAIN.EXE"},
    {"BOOT2 = mass:/APP.ELF\r\n", 2, "mass:/APP.ELF"},
    {"BOOT2 = A.ELF\r\n", -1, "A.ELF"},
    {"BOOT2 = cdrom0:\\\r\n", 2, "mass:/"},
    {"BOOT2 = cdrom0:", 2, "mass:/"},
    {"XYZBOOT2 = cdrom0:\\IN.ELF", 2, "mass:/IN.ELF"},
    {"VER = 1.10\r\nVMODE = PAL\r\n", -1, ""},
    {"BOOT2 =", -1, ""},
    {"BOOT2 = cdrom0:\\A;2.ELF;1", 2, "mass:/A;2.ELF"},
    {"BOOT2 = cdrom0:\\X\\cdrom0:\\Y.ELF", 2, "mass:/X\\mass:/Y.ELF"},
    {std::string("BOOT2 = mass:/ZERO\0.ELF", 23), 2, "mass:/ZERO"},
    {"BOOT2 = " + k300, 2, std::string(255, 'a')},
    {"BOOT2 = " + std::string(252, 'a') + "cdrom0:\\B.ELF", 2, std::string(252, 'a')},
};

TEST(SystemCnf, TakesTheFirstKeyAndRewritesTheDiscRoot) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    char path[kSystemCnfPathSize];
    EXPECT_EQ(parseSystemCnf(c.text.data(), static_cast<int>(c.text.size()), path), c.kind);
    // On -1 the buffer's contents are left unchecked.
    if (c.kind > 0) {
      EXPECT_EQ(path, c.path);
    }
  }
}

using SystemCnfFile = InstallConsole;

// The third line is 22 characters long, so it ends exactly at kSystemCnfMaxBytes and is read; in
// the second it ends 18 bytes past that limit and is not found.
TEST_F(SystemCnfFile, ReadsOnlyTheFileStartOfAUsbDevice) {
  const struct {
    std::string text;
    int32_t kind;
    std::string path;
  } files[] = {
      {"BOOT2 = cdrom0:\\SLES_123.45;1\r\n", 2, "mass:/SLES_123.45"},
      {std::string(kSystemCnfMaxBytes - 4, '\n') + "BOOT2 = mass:/LATE.ELF", -1, ""},
      {std::string(kSystemCnfMaxBytes - 22, '\n') + "BOOT2 = mass:/EDGE.ELF", 2, "mass:/EDGE.ELF"},
  };
  for (const auto& file : files) {
    usb.write("system.cnf", file.text);
    run([&] {
      char path[kSystemCnfPathSize];
      EXPECT_EQ(readSystemCnf(path), file.kind);
      if (file.kind > 0) {
        EXPECT_STREQ(path, file.path.c_str());
      }
    });
  }
  // With no SYSTEM.CNF on the device, the answer is -1.
  std::filesystem::remove(usb.path() / "system.cnf");
  run([] {
    char path[kSystemCnfPathSize];
    EXPECT_EQ(readSystemCnf(path), -1);
  });
}

}  // namespace
