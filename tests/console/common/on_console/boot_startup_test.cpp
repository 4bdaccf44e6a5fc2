/*
 * Boots the module list on a simulated console after the two loader patches. It checks that qwerty
 * stays resident, that USB mass storage is present without the disc file system, and that opening
 * on qwerty fails with the no-disc code.
 */
#include <common/startup.h>

#include <sdk/fileio.h>
#include <sdk/sif.h>

#include "console_fixture.h"

namespace {

using BootStartupTest = OnConsole;

TEST_F(BootStartupTest, BootListLoadsQwertyAndKeepsTheDriveManagerWithoutCdfs) {
  run([] {
    sbv_patch_enable_lmb();
    sbv_patch_disable_prefix_check();
    loadModules();
    const IopModules& modules = console().modules;
    EXPECT_TRUE(modules.resident("qwerty"));
    EXPECT_FALSE(modules.has(IopService::DiscFileSystem));
    EXPECT_TRUE(modules.has(IopService::UsbMassStorage));
    EXPECT_EQ(static_cast<int>(0xFF000000u), fioOpen("qwerty:t", FIO_RDONLY));  // no disc
  });
}

}  // namespace
