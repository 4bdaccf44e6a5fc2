/*
 * Runs installBoot on the emulated console inside run() after startUp(), then checks from the host
 * what ended up in the card's BOOT folder. Each test first arranges the card through state (files
 * under mc0) or options.cards[0] (kind and free KB), so installBoot finds them at start-up.
 * cardFreeKB holds the figure the install compares against its room rule. Success writes exactly
 * the three carried files, kInstallNoSpace marks a refusal on room, and any other negative result
 * marks a failed write.
 */
#include <disc/carried_boot.h>
#include <disc/install_boot.h>

#include <carried_assets.h>

#include "disc_console.h"

namespace {

using InstallBootTest = DiscConsole;

// Names are in byte order, capitals before lower case, which is the order the expectations compare
// bootFolder() against.
const std::vector<std::string> kInstalled{"BOOT.ELF", "corvane.icn", "icon.sys"};

// Compares each installed file byte for byte with the asset the program carries, so a truncated or
// stale copy fails.
void expectCarriedFiles(const std::filesystem::path& boot) {
  EXPECT_EQ(carriedBytes(iconSys, iconSys_size), fileBytes(boot / "icon.sys"));
  EXPECT_EQ(carriedBytes(corvaneIcn, corvaneIcn_size), fileBytes(boot / "corvane.icn"));
  EXPECT_EQ(carriedBytes(bootElf, bootElf_size), fileBytes(boot / "BOOT.ELF"));
}

TEST_F(InstallBootTest, WritesTheThreeCarriedFilesExactlyIntoANewFolder) {
  run([] {
    startUp();
    EXPECT_EQ(0, installBoot());
  });
  EXPECT_EQ(kInstalled, bootFolder());
  expectCarriedFiles(card() / "BOOT");
  // Pins the sizes of the two carried icon assets, so a change to either shows up here.
  EXPECT_EQ(964u, iconSys_size);
  EXPECT_EQ(33112u, corvaneIcn_size);
}

TEST_F(InstallBootTest, EveryApplicationInstalledBeforeIsGone) {
  // A large settings file and nested application folders. After the install, BOOT holds exactly
  // the three carried files, so all of these must be gone.
  state.write("mc0/BOOT/CORVANE.CNF", std::string(15868, 'c'));
  state.write("mc0/BOOT/BOOT.ELF", "old boot program");
  state.write("mc0/BOOT/GAME/GAME.ELF", "game");
  state.write("mc0/BOOT/GAME/DATA/LEVEL1.DAT", "level");
  state.write("mc0/BOOT/EMU/EMU.ELF", "emulator");
  state.write("mc0/OTHER/KEEP.DAT", "another program's save");
  run([] {
    startUp();
    EXPECT_EQ(0, installBoot());
  });
  EXPECT_EQ(kInstalled, bootFolder());
  expectCarriedFiles(card() / "BOOT");
  // Only BOOT is cleared; other top-level folders on the card keep their files.
  EXPECT_EQ("another program's save", fileBytes(card() / "OTHER/KEEP.DAT"));
}

TEST_F(InstallBootTest, BelowTheRequiredRoomTheOldFolderIsStillEmptiedAndNothingWritten) {
  state.write("mc0/BOOT/GAME/GAME.ELF", "game");
  // One KB below the 280 KB the install asks for.
  options.cards[0].freeKB = 279;
  run([] {
    startUp();
    EXPECT_EQ(279, cardFreeKB);
    EXPECT_EQ(kInstallNoSpace, installBoot());
  });
  // The folder itself survives, emptied, even though the install is refused before any file is
  // written.
  EXPECT_TRUE(std::filesystem::is_directory(card() / "BOOT"));
  EXPECT_TRUE(bootFolder().empty());
}

// The card passes the 280 KB test but cannot hold the boot program: the failed write is an
// error, and what was cut is deleted.
TEST_F(InstallBootTest, AFailedWriteIsAnErrorAndLeavesNoCutBootProgram) {
  // 285 KB clears the 280 KB check, so the failure has to come from a write and must not be
  // reported as kInstallNoSpace.
  options.cards[0].freeKB = 285;
  run([] {
    startUp();
    const int result = installBoot();
    EXPECT_LT(result, 0);
    EXPECT_NE(kInstallNoSpace, result);
  });
  EXPECT_EQ((std::vector<std::string>{"corvane.icn", "icon.sys"}), bootFolder());
}

TEST_F(InstallBootTest, AMissingCardReportsNoRoomAndTheInstallStopsThere) {
  options.cards[0].kind = CardKind::Absent;
  run([] {
    startUp();
    EXPECT_EQ(0, cardFreeKB);
    EXPECT_EQ(kInstallNoSpace, installBoot());
  });
  // Not even the card's folder is created on the host.
  EXPECT_FALSE(std::filesystem::exists(card()));
}

TEST_F(InstallBootTest, ACardThatCannotTakeAFolderFailsAtTheFirstFile) {
  options.cards[0].kind = CardKind::Unformatted;
  run([] {
    startUp();
    // Forced above the room rule so that the install goes on to the writes and fails there on the
    // unformatted card.
    cardFreeKB = 8000;  // as a card library might report it
    EXPECT_LT(installBoot(), 0);
  });
  EXPECT_TRUE(bootFolder().empty());
}

// The free-space rule on each kind of memory card 1: a PlayStation memory card or PocketStation
// has 120 KB and is refused before anything is written, as an empty PlayStation 2 card is not.
TEST_F(InstallBootTest, TheFreeSpaceRuleOnEachCardKind) {
  const struct {
    CardKind kind;
    int32_t freeKB;
    int result;
  } cases[] = {{CardKind::Ps2, 8000, 0},
               {CardKind::Unformatted, 0, kInstallNoSpace},
               {CardKind::Ps1, 120, kInstallNoSpace},
               {CardKind::PocketStation, 120, kInstallNoSpace},
               {CardKind::Absent, 0, kInstallNoSpace}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // Clears the card between cases so that files from one kind do not carry into the next.
    std::filesystem::remove_all(card());
    options.cards[0].kind = c.kind;
    run([&c] {
      startUp();
      // The free figure read at start-up: 8000 for an empty PS2 card, 120 for the two small kinds,
      // and 0 when the card is unformatted or absent.
      EXPECT_EQ(c.freeKB, cardFreeKB);
      EXPECT_EQ(c.result, installBoot());
    });
    EXPECT_EQ(c.result == 0 ? kInstalled : std::vector<std::string>{}, bootFolder());
  }
}

}  // namespace
