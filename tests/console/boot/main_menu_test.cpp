#include <boot/main_menu.h>
#include <boot/media_watch.h>

#include <common/pad.h>
#include <common/settings.h>
#include <common/texts.h>

#include <filesystem>

#include "boot_console.h"
#include "installed_apps.h"

namespace fs = std::filesystem;

namespace {

// The main menu's first pass comes after its start-up, well before this frame.
constexpr uint64_t kMenuFrame = kStartedFrame;

class MainMenuTest : public BootConsole {
 protected:
  // Taps each button of the list, one every four frames from frame on; returns the frame after.
  uint64_t taps(uint64_t frame, std::initializer_list<std::pair<const char*, int>> buttons) {
    for (const auto& [button, times] : buttons)
      for (int i = 0; i < times; ++i, frame += 4) at(frame, std::string("tap ") + button);
    return frame;
  }
  // A fresh start of the boot program: its program-wide state as a start leaves it.
  RunOutcome runMenu(uint64_t frameLimit = 3000) {
    listScrollTop = 0;
    padState = {};
    cdFlag = 0;
    usbFlag = 1;
    return run([] { mainMenu(); }, frameLimit);
  }
};

struct ScrollCase {
  int apps;
  std::initializer_list<std::pair<const char*, int>> buttons;
  const char* started;
  int32_t scrollTop;
};

// The list moves with the cursor past its eighth row, stops at both ends, and the focus
// switch keeps both positions; CROSS then starts the application under the cursor.
TEST_F(MainMenuTest, ListScrollsAndCrossStartsTheApplicationUnderTheCursor) {
  const ScrollCase cases[] = {
      {10, {{"DOWN", 12}}, "APP09", 2},
      {10, {{"DOWN", 9}, {"UP", 8}}, "APP01", 1},
      {10, {{"DOWN", 3}, {"LEFT", 1}, {"DOWN", 1}, {"RIGHT", 1}}, "APP03", 0},
      {50, {{"UP", 2}, {"DOWN+UP", 1}}, "APP01", 0},
      {50, {{"DOWN", 45}}, "APP45", 38},
      {50, {{"DOWN", 60}, {"UP", 7}}, "APP42", 42},
      {50, {{"DOWN", 60}, {"UP", 8}}, "APP41", 41},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.started);
    timeline.clear();
    installApps(c.apps);
    at(taps(kMenuFrame, c.buttons), "tap CROSS");
    const RunOutcome outcome = runMenu();
    EXPECT_EQ(outcome.code, ExitCode::Handover);
    EXPECT_EQ(outcome.message, std::string("start: mc0:/BOOT/") + c.started + "/" + c.started + ".ELF");
    EXPECT_EQ(listScrollTop, c.scrollTop);
  }
}

// Snapshots of the list with the focus on it (at its end) and on the menu.
TEST_F(MainMenuTest, FullListShowsTitlesScrollBarAndDescription) {
  installApps(50);
  const uint64_t end = taps(kMenuFrame, {{"DOWN", 49}});
  at(end + 10, "tap LEFT");
  snapshot("main-menu-full", {kMenuFrame - 2, end + 5, end + 20});
  const RunOutcome outcome = runMenu(end + 30);
  EXPECT_EQ(outcome.code, ExitCode::FrameLimit);
  for (uint64_t frame : {kMenuFrame - 2, end + 5, end + 20}) EXPECT_TRUE(fs::exists(snapshotFile(frame)));
}

// With no application the focus stays on the menu: LEFT and RIGHT do nothing and CROSS on
// REMOVE opens nothing, so the next CROSS after DOWN opens the option screen, where the
// language is toggled and saved.
TEST_F(MainMenuTest, EmptyListKeepsTheMenuAndOptionsToggleAndSaveTheLanguage) {
  installApps(0, 1, kVideoModeAuto);
  uint64_t frame = taps(kMenuFrame, {{"RIGHT", 1}, {"CROSS", 1}, {"LEFT", 1}, {"DOWN", 1}, {"CROSS", 1}});
  frame = taps(frame + 10, {{"DOWN", 2}, {"CROSS", 1}, {"TRIANGLE", 1}});
  snapshot("main-menu-empty", {kMenuFrame - 2, frame + 20});
  const RunOutcome outcome = runMenu(frame + 30);
  EXPECT_EQ(outcome.code, ExitCode::FrameLimit);
  EXPECT_STREQ(TextTable[0][0], "RIMUOVI");
  const ConfigRecord saved = savedSettings();
  EXPECT_EQ(saved.language, 0);
  EXPECT_EQ(saved.installedCount, 0);
}

// A start file gone from the card opens the remove dialog in its corrupted mode: "No leave"
// keeps the cursor (DOWN then starts the next application), "Yes remove" takes it out.
TEST_F(MainMenuTest, MissingStartFileOffersTheRemoval) {
  installApps(3);
  fs::remove(card() / "BOOT/APP01/APP01.ELF");
  uint64_t frame = taps(kMenuFrame, {{"DOWN", 1}, {"CROSS", 1}, {"RIGHT", 1}, {"CROSS", 1}});
  frame = taps(frame, {{"CROSS", 1}});
  snapshot("main-menu-corrupted", {frame + 2});
  frame = taps(frame + 6, {{"CROSS", 1}});                // "Yes remove"
  frame = taps(frame + 10 * 23 + 10, {{"DOWN", 1}, {"CROSS", 1}});  // after the pause: list from 0
  const RunOutcome outcome = runMenu(frame + 200);
  EXPECT_EQ(outcome.code, ExitCode::Handover);
  EXPECT_EQ(outcome.message, "start: mc0:/BOOT/APP02/APP02.ELF");
  EXPECT_FALSE(fs::exists(card() / "BOOT/APP01"));
  EXPECT_EQ(savedSettings().installedCount, 2);
}

// The test application installed beside its data file: CROSS fades out and hands its card
// path to the program starter.
TEST_F(MainMenuTest, CrossStartsTheInstalledTestApplication) {
  writeTestApplication(card(), CORVANE_TEST_APP, CORVANE_TEST_APP_DATA);
  at(kMenuFrame, "tap CROSS");
  const RunOutcome outcome = runMenu();
  EXPECT_EQ(outcome.code, ExitCode::Handover);
  EXPECT_EQ(outcome.message, "start: mc0:/BOOT/TESTAPP/TESTAPP.ELF");
}

// Every application removed through the corrupted-mode dialog while the list had the focus,
// with the list position saved at the third one: after an install from a USB pen the switch to
// the list lands on the one application there is, and CROSS starts it.
TEST_F(MainMenuTest, CursorStaysInsideTheListAfterRemovalsAndANewInstall) {
  installApps(3);
  for (const char* app : {"APP00", "APP01", "APP02"}) fs::remove(card() / "BOOT" / app / (std::string(app) + ".ELF"));
  TempFolder usb;
  usb.write("INSTALL.DAT", "* Corvane install script\r\n*\r\n_TITLE New application\r\n_DESCRIPTION From the pen\r\n"
                           "_ELF NEWAPP\\NEWAPP.ELF\r\n_CPY NEWAPP\\DATA.TXT\r\n");
  usb.write("NEWAPP/NEWAPP.ELF", std::string("\x7F" "ELF", 4) + "new");
  usb.write("NEWAPP/DATA.TXT", "data");
  // Down to the third application, to the menu and back, then three corrupted-mode removals
  // (each followed by its pause of ten units).
  taps(kMenuFrame, {{"DOWN", 2}, {"LEFT", 1}, {"RIGHT", 1}, {"CROSS", 2}});
  taps(360, {{"CROSS", 2}});
  taps(600, {{"CROSS", 2}});
  // The first media poll finds no pen, the pen comes, the next poll opens the install screen.
  at(950, "usb-insert " + usb.path().string());
  at(1260, "tap CROSS");
  at(1500, "tap TRIANGLE");
  at(1510, "tap RIGHT");
  at(1520, "tap CROSS");
  snapshot("main-menu-reinstalled", {1240, 1515});
  const RunOutcome outcome = runMenu(2500);
  EXPECT_EQ(outcome.code, ExitCode::Handover);
  EXPECT_EQ(outcome.message, "start: mc0:/BOOT/NEWAPP/NEWAPP.ELF");
  EXPECT_EQ(savedSettings().installedCount, 1);
}

}  // namespace
