/*
 * Runs emptyDirectory and mcGetInfo on a simulated console whose card is a folder under the
 * fixture's state folder. Symbolic links in the card point outside it or back into it. The tests
 * check that deleting never reaches files behind a link and that free space is counted as if the
 * links were absent. Each body calls startServices before any card call.
 */
#include <common/empty_directory.h>
#include <common/startup.h>

#include <sdk/filexio.h>
#include <sdk/memcard.h>
#include <sdk/sif.h>

#include <filesystem>

#include "console_fixture.h"

namespace {

namespace fs = std::filesystem;

struct DeviceRootsTest : OnConsole {
  // The services of the disc program's start-up: cards, the extended file server and the rest.
  static void startServices() {
    SifInitRpc(0);
    resetIop();
    sbv_patch_enable_lmb();
    sbv_patch_disable_prefix_check();
    loadModules();
  }

  // A second folder outside the card, used only as the target of links.
  TempFolder outside;
};

TEST_F(DeviceRootsTest, EmptyDirectoryNeverDeletesThroughALink) {
  outside.write("keep.txt", "keep");
  outside.write("folder/inner.txt", "inner");
  state.write("mc0/BOOT/BOOT.ELF", "elf");
  state.write("mc0/BOOT/APP/GAME.ELF", "game");
  // BOOT gets a file link and a folder link at its top; OLD below holds a real file beside a
  // folder link.
  fs::create_symlink(outside.path() / "keep.txt", state.path() / "mc0/BOOT/KEEP.TXT");
  fs::create_directory_symlink(outside.path() / "folder", state.path() / "mc0/BOOT/DATA");
  state.write("mc0/BOOT/OLD/LEVEL.DAT", "level");
  fs::create_directory_symlink(outside.path() / "folder", state.path() / "mc0/BOOT/OLD/SAVES");
  run([] {
    startServices();
    EXPECT_LT(emptyDirectory("mc0:/BOOT"), 0);  // OLD looks empty but holds a link, so it stays
    // BOOT cannot go, since OLD and its link stay inside it.
    EXPECT_LT(fileXioRmdir("mc0:/BOOT"), 0);
  });
  EXPECT_TRUE(fs::exists(outside.path() / "keep.txt"));
  EXPECT_TRUE(fs::exists(outside.path() / "folder/inner.txt"));
  EXPECT_FALSE(fs::exists(state.path() / "mc0/BOOT/BOOT.ELF"));
  EXPECT_FALSE(fs::exists(state.path() / "mc0/BOOT/APP"));
  EXPECT_FALSE(fs::exists(state.path() / "mc0/BOOT/OLD/LEVEL.DAT"));
  // The link itself stays, as well as what it points at.
  EXPECT_TRUE(fs::is_symlink(state.path() / "mc0/BOOT/OLD/SAVES"));
}

TEST_F(DeviceRootsTest, ACardFolderLinkedToItselfGivesTheFreeSpaceOfWhatItHolds) {
  state.write("mc0/BOOT/a", std::string(2000, 'x'));
  // SELF leads back to the card root and UP to BOOT's parent, so a walk that followed links would
  // loop.
  fs::create_directory_symlink(state.path() / "mc0", state.path() / "mc0/BOOT/SELF");
  fs::create_directory_symlink("..", state.path() / "mc0/BOOT/UP");
  run([] {
    startServices();
    int type = 0, freeKB = 0, formatted = 0, result = 0;
    ASSERT_EQ(0, mcGetInfo(0, 0, &type, &freeKB, &formatted));
    mcSync(0, nullptr, &result);
    EXPECT_EQ(-1, result);
    EXPECT_EQ(8001 - 2 - 2 - 2, freeKB);  // the root, BOOT and the file, as without the links
  });
}

}  // namespace
