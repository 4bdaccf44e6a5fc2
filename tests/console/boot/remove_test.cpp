#include <boot/main_menu.h>
#include <boot/remove.h>

#include <common/settings.h>

#include "boot_console.h"
#include "folder_tree.h"
#include "planned_faults.h"

namespace fs = std::filesystem;

namespace {

using RemoveTest = BootConsole;

TEST_F(RemoveTest, YesRemoveDeletesTheFolderAndClosesTheGapInTheSavedTable) {
  installApps(5);
  at(kStartedFrame + 10, "tap CROSS");
  snapshot("remove-plain", {kStartedFrame + 5, kStartedFrame + 20});
  int32_t result = -1;
  const RunOutcome outcome = run([&] {
    GsDriver context;
    startUp(context);
    listScrollTop = 3;
    result = removeDialog(context, 2, 0, kRemovePlain);
  });
  ASSERT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
  EXPECT_EQ(result, 0);
  EXPECT_EQ(listScrollTop, 0);
  EXPECT_FALSE(fs::exists(card() / "BOOT/APP02"));
  EXPECT_TRUE(fs::exists(card() / "BOOT/APP03/APP03.ELF"));
  const ConfigRecord saved = savedSettings();
  EXPECT_EQ(saved.installedCount, 4);
  EXPECT_STREQ(saved.apps[1].folder, "APP01");
  EXPECT_STREQ(saved.apps[2].folder, "APP03");
  EXPECT_STREQ(saved.apps[3].title, "Application 04");
  EXPECT_TRUE(fs::exists(snapshotFile(kStartedFrame + 5)));
  EXPECT_TRUE(fs::exists(snapshotFile(kStartedFrame + 20)));  // "Removing Application 02"
}

// Both ways of choosing "No leave", and TRIANGLE, which does not close the dialog: the same
// application comes back and the card is untouched.
TEST_F(RemoveTest, NoLeaveKeepsTheApplication) {
  for (const char* choose : {"tap RIGHT", "tap LEFT+RIGHT"}) {
    SCOPED_TRACE(choose);
    timeline.clear();
    installApps(3);
    at(kStartedFrame + 10, "tap TRIANGLE");
    at(kStartedFrame + 20, choose);
    at(kStartedFrame + 30, "tap CROSS");
    snapshot("remove-corrupted", {kStartedFrame + 5, kStartedFrame + 25});
    int32_t result = -1;
    uint64_t returnedAt = 0;
    run([&] {
      GsDriver context;
      startUp(context);
      result = removeDialog(context, 1, 1, kRemoveCorrupted);
      returnedAt = console().clock.frame();
    });
    EXPECT_EQ(result, 1);
    EXPECT_GE(returnedAt, kStartedFrame + 30);
    EXPECT_EQ(savedSettings().installedCount, 3);
    EXPECT_TRUE(fs::exists(card() / "BOOT/APP01/APP01.ELF"));
  }
}

// A record whose folder is not one plain name must never make the removal empty "mc0:/BOOT"
// (the boot program, the settings and every other application) or reach outside it; its
// record still goes.
TEST_F(RemoveTest, RecordWithoutAPlainFolderNameDeletesNothing) {
  for (const char* folder : {"", ".", "..", "../APP00", "APP00/..", "mc0:", "\\"}) {
    SCOPED_TRACE(folder);
    installApps(2);
    state.write("mc0/BOOT/BOOT.ELF", "boot program");
    state.write("mc0/KEEP/FILE", "another folder of the card");
    run([&] {
      GsDriver context;
      startUp(context);
      std::snprintf(config->apps[1].folder, sizeof config->apps[1].folder, "%s", folder);
      removeApplication(1);
    });
    EXPECT_TRUE(fs::exists(card() / "BOOT/BOOT.ELF"));
    EXPECT_TRUE(fs::exists(card() / "BOOT/APP00/APP00.ELF"));
    EXPECT_TRUE(fs::exists(card() / "BOOT/APP01/APP01.ELF"));
    EXPECT_TRUE(fs::exists(card() / "KEEP/FILE"));
    EXPECT_EQ(savedSettings().installedCount, 1);
  }
}

// The list is saved without the application before its folder goes. When that save fails, at
// its open, its write or the card's count of its room, the application stays with its folder,
// the settings file keeps the list and the dialog gives back the same application.
TEST_F(RemoveTest, ARemovalThatCannotBeSavedDeletesNothing) {
  for (const auto& [name, fault] : settingsSaveFaults()) {
    SCOPED_TRACE(name);
    timeline.clear();
    installApps(3);
    at(kStartedFrame + 10, "tap CROSS");
    const auto before = tree(card());
    int32_t result = -1;
    const RunOutcome outcome = run([&] {
      GsDriver context;
      startUp(context);
      planFaults({fault});
      result = removeDialog(context, 1, 0, kRemovePlain);
      EXPECT_EQ(config->installedCount, 3);
      EXPECT_STREQ(config->apps[1].folder, "APP01");
    });
    ASSERT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(tree(card()) == before);
  }
}

TEST_F(RemoveTest, IndexOutsideTheListChangesNothing) {
  installApps(2);
  run([&] {
    GsDriver context;
    startUp(context);
    removeApplication(2);
    removeApplication(-1);
    EXPECT_EQ(config->installedCount, 2);
  });
  EXPECT_TRUE(fs::exists(card() / "BOOT/APP01/APP01.ELF"));
}

}  // namespace
