#include <boot/option_screens.h>

#include <common/settings.h>
#include <common/texts.h>

#include "boot_console.h"
#include "folder_tree.h"
#include "planned_faults.h"

namespace {

using OptionScreensTest = BootConsole;

// Video mode PAL to PAL FIX, the language from English to Italian, then TRIANGLE saves; the
// menu column beside speaks the new language at once.
TEST_F(OptionScreensTest, ChangesTakeEffectAtOnceAndTriangleSavesThem) {
  installApps(2, 1, kVideoModePal);
  at(kStartedFrame + 10, "tap DOWN");
  at(kStartedFrame + 20, "tap CROSS");
  at(kStartedFrame + 30, "tap DOWN");
  at(kStartedFrame + 40, "tap CROSS");
  at(kStartedFrame + 60, "tap TRIANGLE+UP+CROSS");  // TRIANGLE alone acts
  snapshot("options", {kStartedFrame + 5, kStartedFrame + 35, kStartedFrame + 50});
  std::string menuItem;
  const RunOutcome outcome = run([&] {
    GsDriver context;
    startUp(context);
    optionScreen(context, 0, 1);
    menuItem = TextTable[0][0];
  });
  ASSERT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
  EXPECT_EQ(menuItem, "RIMUOVI");
  const ConfigRecord saved = savedSettings();
  EXPECT_EQ(saved.videoMode, kVideoModePalFix);
  EXPECT_EQ(saved.language, 0);
  EXPECT_EQ(saved.installedCount, 2);
}

TEST_F(OptionScreensTest, VideoModeCyclesThroughItsFourValues) {
  installApps(0, 1, kVideoModeAuto);
  for (int i = 0; i < 5; ++i) at(kStartedFrame + 10 + 10 * i, i == 0 ? "tap DOWN" : "tap CROSS");
  at(kStartedFrame + 100, "tap TRIANGLE");
  run([&] {
    GsDriver context;
    startUp(context);
    optionScreen(context, 0, 1);
  });
  EXPECT_EQ(savedSettings().videoMode, kVideoModeAuto);  // AUTO, NTSC, PAL, PAL FIX, AUTO
}

// Moves on the centring screen, one with TRIANGLE in the same pass, are kept in the record and
// saved when the option screen is left.
TEST_F(OptionScreensTest, CentringMovesThePictureAndLeavesWithTriangle) {
  installApps(0);
  at(kStartedFrame + 10, "tap CROSS");
  at(kStartedFrame + 20, "tap UP");
  at(kStartedFrame + 30, "tap UP+RIGHT");
  at(kStartedFrame + 40, "tap LEFT+TRIANGLE");
  at(kStartedFrame + 120, "tap TRIANGLE");
  snapshot("centring", {kStartedFrame + 35});
  run([&] {
    GsDriver context;
    startUp(context);
    optionScreen(context, 0, 1);
  });
  const ConfigRecord saved = savedSettings();
  EXPECT_EQ(saved.displayY, 58);
  EXPECT_EQ(saved.displayX, 140);
}

// A save that fails when the option screen is left, at its open, its write or the card's count
// of its room, leaves the settings file as it was: the old record is written over only by a
// whole new one.
TEST_F(OptionScreensTest, AFailedSaveLeavesTheSettingsFileAsItWas) {
  for (const auto& [name, fault] : settingsSaveFaults()) {
    SCOPED_TRACE(name);
    timeline.clear();
    installApps(2, 1, kVideoModePal);
    at(kStartedFrame + 10, "tap DOWN");
    at(kStartedFrame + 20, "tap CROSS");
    at(kStartedFrame + 30, "tap TRIANGLE");
    const std::string before = fileText(card() / "BOOT/CORVANE.CNF");
    const RunOutcome outcome = run([&] {
      GsDriver context;
      startUp(context);
      planFaults({fault});
      optionScreen(context, 0, 1);
    });
    ASSERT_EQ(outcome.code, ExitCode::Returned) << outcome.message;
    EXPECT_TRUE(fileText(card() / "BOOT/CORVANE.CNF") == before);
  }
}

TEST_F(OptionScreensTest, CreditsIgnoreEveryButtonButTriangle) {
  installApps(3);
  at(kStartedFrame + 10, "tap CROSS+START+LEFT+UP");
  at(kStartedFrame + 30, "tap TRIANGLE");
  snapshot("credits", {kStartedFrame + 20});
  uint64_t returnedAt = 0;
  run([&] {
    GsDriver context;
    startUp(context);
    creditsScreen(context, 0);
    returnedAt = console().clock.frame();
  });
  EXPECT_GE(returnedAt, kStartedFrame + 30);
  EXPECT_LE(returnedAt, kStartedFrame + 32);
}

}  // namespace
