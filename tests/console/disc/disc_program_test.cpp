// The disc program's whole run, driven by timelines: what memory card 1 holds afterwards and
// what the screens showed. Snapshots of every screen stay in the build's renders/disc folder.
#include <disc/carried_boot.h>
#include <disc/install_boot.h>
#include <disc/painters.h>

#include <carried_assets.h>

#include <cstring>

#include "disc_console.h"

namespace {

namespace fs = std::filesystem;

// Start-up is over well before this frame; START here installs.
constexpr int kStartFrame = 150;

struct DiscProgramTest : DiscConsole {
  // Keeps a snapshot for people to look at, under the test's own name.
  void keep(int frame, const std::string& name) const {
    fs::create_directories(DISC_RENDERS);
    fs::copy_file(shot(frame), fs::path(DISC_RENDERS) / (name + ".png"), fs::copy_options::overwrite_existing);
  }
  fs::path shot(int frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return snapshots() / name;
  }
  // The picture a painter draws over a background, with the card figure given, in the video
  // mode and at the display position given (by default those of a European console), on a
  // console of the test's region.
  std::string expected(int32_t free, int background, const std::function<void(GsDriver&)>& painter,
                       int32_t videoMode = kVideoModePalFix, int32_t displayY = 60) const {
    const fs::path path = state.path() / "expected.png";
    cardFreeKB = free;
    ConfigRecord settings{};
    settings.videoMode = videoMode;
    settings.displayX = 140;
    settings.displayY = displayY;
    referenceFrame(path, settings, options.region, background, painter);
    return fileBytes(path);
  }
  // Whether the snapshot of a frame is the picture given, to the point.
  ::testing::AssertionResult shows(int frame, const std::string& picture) const {
    if (fileBytes(shot(frame)) == picture) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "frame " << frame << " shows another picture";
  }
  ConfigRecord savedSettings() const {
    ConfigRecord saved{};
    const std::string bytes = fileBytes(card() / "BOOT/CORVANE.CNF");
    EXPECT_EQ(sizeof saved, bytes.size());
    std::memcpy(&saved, bytes.data(), std::min(bytes.size(), sizeof saved));
    return saved;
  }
};

TEST_F(DiscProgramTest, StartInstallsTheBootProgramThenTheOptionScreenFollows) {
  state.write("mc0/BOOT/GAME/GAME.ELF", "installed before");
  timeline(std::to_string(kStartFrame) + " tap START\n");
  options.snapshots = {kStartFrame - 1, kStartFrame + 1, kStartFrame + 2};
  options.frameLimit = kStartFrame + 10;
  EXPECT_EQ(ExitCode::FrameLimit, runDiscProgram().code);

  EXPECT_EQ((std::vector<std::string>{"BOOT.ELF", "corvane.icn", "icon.sys"}), bootFolder());
  EXPECT_EQ(carriedBytes(iconSys, iconSys_size), fileBytes(card() / "BOOT/icon.sys"));
  EXPECT_EQ(carriedBytes(corvaneIcn, corvaneIcn_size), fileBytes(card() / "BOOT/corvane.icn"));
  EXPECT_EQ(carriedBytes(bootElf, bootElf_size), fileBytes(card() / "BOOT/BOOT.ELF"));

  // The card figure is the one measured before the old folder went: 8000 less its 6 clusters.
  const int32_t free = 7994;
  EXPECT_TRUE(shows(kStartFrame - 1, expected(free, 1, [](GsDriver& c) { drawInstallPrompt(c); })));
  EXPECT_TRUE(shows(kStartFrame + 1, expected(free, 1, [](GsDriver& c) {
    drawInstalling(c, "Installing Corvane, please wait...");
  })));
  EXPECT_TRUE(shows(kStartFrame + 2, expected(free, 2, [](GsDriver& c) { drawOptions(c, 0); })));
  keep(kStartFrame - 1, "install-prompt");
  keep(kStartFrame + 1, "installing");
}

TEST_F(DiscProgramTest, OptionsChangeThePictureAndStartSavesThemForTheBootProgram) {
  // Region A: AUTO mode; region defaults 140, 110.
  options.region = 'A';
  timeline(R"(150 tap START
200 tap DOWN
210 tap CROSS
220 tap CROSS
230 tap DOWN
240 tap CROSS
250 tap UP
260 tap UP
270 tap CROSS
290 tap UP+LEFT
300 tap RIGHT
330 tap START
400 tap UP
420 tap START+CROSS
500 tap START+CROSS+DOWN
)");
  options.snapshots = {205, 245, 280, 395, 450, 520};
  options.frameLimit = 530;
  EXPECT_EQ(ExitCode::FrameLimit, runDiscProgram().code);

  const ConfigRecord saved = savedSettings();
  EXPECT_EQ(kVideoModePal, saved.videoMode);  // AUTO, NTSC, PAL
  EXPECT_EQ(1, saved.language);
  EXPECT_EQ(140, saved.displayX);  // left, then right
  EXPECT_EQ(109, saved.displayY);  // up once
  EXPECT_EQ(0, saved.installedCount);
  EXPECT_EQ(1, saved.formatWord);
  EXPECT_EQ((std::vector<std::string>{"BOOT.ELF", "CORVANE.CNF", "corvane.icn", "icon.sys"}), bootFolder());

  EXPECT_TRUE(shows(205, expected(7999, 2, [](GsDriver& c) { drawOptions(c, 1); }, kVideoModeAuto, 110)));
  EXPECT_TRUE(shows(280, expected(7999, 2, [](GsDriver& c) { drawCentering(c); }, kVideoModePal, 110)));
  // One step up from the usual position of the NTSC picture, now in PAL.
  EXPECT_TRUE(shows(450, expected(7999, 3, [](GsDriver& c) { drawReady(c); }, kVideoModePal, 109)));
  // The ready screen stays whatever is pressed.
  EXPECT_TRUE(shows(520, fileBytes(shot(450))));
  keep(205, "options-video-mode");
  keep(245, "options-language-english");
  keep(280, "centring");
  keep(395, "options-after-centring");
  keep(450, "ready");
}

TEST_F(DiscProgramTest, TooLittleRoomShowsTheErrorThenThePromptWithAnEmptyFolder) {
  state.write("mc0/BOOT/GAME/GAME.ELF", "installed before");
  options.cards[0].freeKB = 279;
  timeline(std::to_string(kStartFrame) + " tap START\n");
  // The error stays ten units (about 227 PAL frames); then the prompt is back.
  options.snapshots = {kStartFrame + 2, kStartFrame + 200, kStartFrame + 240};
  options.frameLimit = kStartFrame + 250;
  EXPECT_EQ(ExitCode::FrameLimit, runDiscProgram().code);

  EXPECT_TRUE(fs::is_directory(card() / "BOOT"));
  EXPECT_TRUE(bootFolder().empty());
  const std::string error = expected(279, 1, [](GsDriver& c) { drawInstallError(c, "Insufficent free space", ""); });
  EXPECT_TRUE(shows(kStartFrame + 2, error));
  EXPECT_TRUE(shows(kStartFrame + 200, error));
  // Emptied, the old folder gave its room back.
  EXPECT_TRUE(shows(kStartFrame + 240, expected(283, 1, [](GsDriver& c) { drawInstallPrompt(c); })));
  keep(kStartFrame + 2, "install-error");
}

TEST_F(DiscProgramTest, AFailedWriteOffersStartAgainAndLeavesNoBootProgram) {
  options.cards[0].freeKB = 285;
  timeline(std::to_string(kStartFrame) + " tap START\n");
  options.snapshots = {kStartFrame + 10};
  options.frameLimit = kStartFrame + 20;
  EXPECT_EQ(ExitCode::FrameLimit, runDiscProgram().code);

  EXPECT_EQ((std::vector<std::string>{"corvane.icn", "icon.sys"}), bootFolder());
  // The prompt again, with the room the two icon files took gone from the figure.
  EXPECT_TRUE(shows(kStartFrame + 10, expected(248, 1, [](GsDriver& c) { drawInstallPrompt(c); })));
}

TEST_F(DiscProgramTest, WithoutMemoryCardOneTheInstallReportsTooLittleRoom) {
  options.cards[0].kind = CardKind::Absent;
  timeline(std::to_string(kStartFrame) + " tap START\n");
  options.snapshots = {kStartFrame + 2};
  options.frameLimit = kStartFrame + 10;
  EXPECT_EQ(ExitCode::FrameLimit, runDiscProgram().code);

  EXPECT_TRUE(shows(kStartFrame + 2, expected(0, 1, [](GsDriver& c) {
    drawInstallError(c, "Insufficent free space", "");
  })));
  keep(kStartFrame + 2, "install-no-card");
}

TEST_F(DiscProgramTest, WithoutAControllerNothingIsShownUntilOneIsConnected) {
  timeline("1 pad-disconnect\n300 pad-connect\n400 tap START\n");
  options.snapshots = {250, 399};
  options.frameLimit = 410;
  EXPECT_EQ(ExitCode::FrameLimit, runDiscProgram().code);

  EXPECT_FALSE(shows(250, fileBytes(shot(399))));
  EXPECT_TRUE(shows(399, expected(8000, 1, [](GsDriver& c) { drawInstallPrompt(c); })));
  EXPECT_EQ(3u, bootFolder().size());
}

}  // namespace
