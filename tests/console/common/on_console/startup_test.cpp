/*
 * Runs start-up steps on the simulated console. It checks the region letter read from the ROM
 * version, what an IOP reset leaves, the services that loadModules brings up afterwards, and that
 * carried modules load only once both loader patches are applied.
 */
#include <common/region.h>
#include <common/startup.h>

#include <sdk/fileio.h>
#include <sdk/sif.h>
#include <sdk/usbmass.h>

#include "console_fixture.h"

namespace {

using StartupTest = OnConsole;

TEST_F(StartupTest, RegionLetterFromTheRomVersion) {
  // Each pair is the ROM's region character and the letter expected from it. 'J' maps to 'I' and
  // 'H' maps to 'A'; the other two map to themselves.
  const std::pair<char, char> cases[] = {{'E', 'E'}, {'J', 'I'}, {'A', 'A'}, {'H', 'A'}};
  for (const auto& [rom, letter] : cases) {
    // Cleared on each case so a letter left over from the previous case cannot pass.
    regionLetter = 0;
    run([] { EXPECT_EQ(0, readRomVersion()); }, rom);
    EXPECT_EQ(letter, regionLetter) << rom;
  }
}

TEST_F(StartupTest, ResetLeavesOnlyTheRomDefaultsThenTheDiscListLoadsEveryService) {
  run([] {
    SifInitRpc(0);
    resetIop();
    EXPECT_EQ(0, SifIopSync());  // the report was taken
    const IopModules& modules = console().modules;
    EXPECT_FALSE(modules.has(IopService::MemoryCard));
    EXPECT_FALSE(modules.has(IopService::Controller));
    sbv_patch_enable_lmb();
    sbv_patch_disable_prefix_check();
    const int64_t before = console().clock.now();
    loadModules();
    // Loading takes at least 3 × 455,000,000 clock units of simulated time.
    EXPECT_GE(console().clock.now() - before, 3 * 455'000'000);  // the pause of three units
    for (IopService service : {IopService::MemoryCard, IopService::Controller, IopService::DiscFileSystem,
                               IopService::ExtendedFileServer, IopService::UsbMassStorage})
      EXPECT_TRUE(modules.has(service));
    EXPECT_TRUE(modules.resident("CDVDMAN"));
    EXPECT_FALSE(modules.resident("qwerty"));
    EXPECT_EQ(0, usb_mass_bindRpc());
  });
}

// No sbv patches are applied here, so the memory card service from the ROM loads but USB mass
// storage does not, and binding its RPC gives -1.
TEST_F(StartupTest, WithoutTheLoaderPatchNoCarriedModuleLoads) {
  run([] {
    resetIop();
    loadModules();
    EXPECT_TRUE(console().modules.has(IopService::MemoryCard));
    EXPECT_FALSE(console().modules.has(IopService::UsbMassStorage));
    EXPECT_EQ(-1, usb_mass_bindRpc());
  });
}

}  // namespace
