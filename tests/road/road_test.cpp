// One application's road, from the builder's project to the application running on the console.
#include <algorithm>
#include <fstream>

#include "road_fixture.h"

namespace road {

namespace {

// Frames of the disc program's run: START installs, the option screen sets AUTO (from the
// European default PAL FIX) and English (from Italian), START saves; then the ready screen.
constexpr const char* kDiscTimeline = R"(150 tap START
200 tap DOWN
210 tap CROSS
220 tap DOWN
230 tap CROSS
260 tap START
)";
constexpr int kDiscFrames = 320;
const std::vector<int> kDiscShots{149, 151, 240, 300};

// The settings file's language and video mode.
constexpr size_t kLanguageOffset = 12;
constexpr size_t kVideoModeOffset = 20;
constexpr size_t kInstalledCountOffset = 24;

// The frame on display when the application returns, after the boot program's fade-out and pause.
constexpr int kAppFrame = 1127;

// A PNG's height from its header.
uint32_t pictureHeight(const std::string& png) {
  if (png.size() < 24) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(png.data() + 20);
  return static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
}

// The files of the application named outside ASCII, on the pen and on the card: "DÄTÄ.TXT" and
// "ÄPP.ELF" in UTF-8.
const std::vector<std::string> kNamedFiles{"D\xC3\x84T\xC3\x84.TXT", "\xC3\x84PP.ELF"};

// The names in a host folder, in order.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void Road::installBootProgram() {
  const ConsoleRun run = console("boot-disc", {"--disc", discImage().string()}, kDiscTimeline, kDiscFrames, kDiscShots);
  ASSERT_EQ(11, run.code) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("boot: cdrom0:\\CORVANE.ELF;1")) << run.output;
}

TEST_F(Road, TheDiscProgramFromTheBuiltImageInstallsTheBootProgramAndSavesTheOptions) {
  installBootProgram();
  const fs::path boot = card() / "BOOT";
  EXPECT_EQ(fileBytes(fs::path(CORVANE_CONSOLE_ASSETS) / "icon.sys"), fileBytes(boot / "icon.sys"));
  EXPECT_EQ(fileBytes(fs::path(CORVANE_CONSOLE_ASSETS) / "corvane.icn"), fileBytes(boot / "corvane.icn"));
  EXPECT_TRUE(fileBytes(CORVANE_BOOT_PACKED) == fileBytes(boot / "BOOT.ELF"));
  const std::string settings = fileBytes(boot / "CORVANE.CNF");
  EXPECT_EQ(15868u, settings.size());
  EXPECT_EQ(1, wordAt(settings, kLanguageOffset));
  EXPECT_EQ(0, wordAt(settings, kVideoModeOffset));
  EXPECT_EQ((std::vector<std::string>{"BOOT.ELF", "CORVANE.CNF", "corvane.icn", "icon.sys"}), namesIn(boot));
  keep(149, "1-disc-install-prompt");
  keep(151, "2-disc-installing");
  keep(240, "3-disc-options");
  keep(300, "4-disc-ready");
}

// The boot program from memory card 1, with the install medium the timeline names: its first
// media poll finds it and the install screen lists the script's application; CROSS installs it,
// TRIANGLE returns to the main menu, RIGHT moves to the list and CROSS starts the application,
// which finds its data file and returns its value.
void Road::bootAndStartTheApplication(const std::vector<std::string>& arguments, const std::string& medium,
                                      const RoadApp& app) {
  const std::string timeline = medium + app.installKeys + "900 tap TRIANGLE\n950 tap RIGHT\n1000 tap CROSS\n";
  const ConsoleRun run = console("boot-mc", arguments, timeline, 1300, {100, 600, 850, 990, kAppFrame});
  EXPECT_EQ(0, run.code) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("boot: mc0:/BOOT/BOOT.ELF")) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("start: " + app.startPath)) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("returned " + std::to_string(kAppResult))) << run.output;
  for (const auto& [source, name] : app.files)
    EXPECT_TRUE(fileBytes(source) == fileBytes(card() / app.cardFolder / name)) << name;
  EXPECT_EQ(1, wordAt(fileBytes(card() / "BOOT/CORVANE.CNF"), kInstalledCountOffset));
}

TEST_F(Road, FromTheCardTheBootProgramReadsTheSettingsAndInstallsAndStartsTheApplicationFromTheDisc) {
  installBootProgram();
  // The boot program's first frame with the saved settings (AUTO, a 448-line picture on this
  // console, and English), and with Italian put into the settings file instead.
  const fs::path settingsFile = card() / "BOOT/CORVANE.CNF";
  const std::string saved = fileBytes(settingsFile);
  ASSERT_EQ(11, console("boot-mc", {}, "", 101, {100}).code);
  const std::string english = fileBytes(shot(100));
  std::string italian = saved;
  italian[kLanguageOffset] = 0;
  std::ofstream(settingsFile, std::ios::binary) << italian;
  ASSERT_EQ(11, console("boot-mc", {}, "", 101, {100}).code);
  EXPECT_EQ(448u, pictureHeight(english));
  EXPECT_FALSE(english == fileBytes(shot(100)));
  std::ofstream(settingsFile, std::ios::binary) << saved;

  bootAndStartTheApplication({"--disc", discImage().string()}, "");
  keep(100, "5-boot-main-menu");
  keep(600, "6-boot-install-screen-disc");
  keep(850, "7-boot-installed");
  keep(990, "8-boot-main-menu-lists-the-application");
  keep(kAppFrame, "9-test-application");
}

TEST_F(Road, TheSameFromThePenInsertedWhileTheMainMenuShows) {
  installBootProgram();
  bootAndStartTheApplication({}, "250 usb-insert " + pen().string() + "\n");
  keep(600, "6-boot-install-screen-pen");
}

// The application under names outside ASCII takes the same road: the pen and the card hold its
// names in UTF-8, the install script and the disc in Windows-1252.
TEST_F(Road, AnApplicationNamedOutsideAsciiInstallsAndStartsFromTheDisc) {
  installBootProgram();
  bootAndStartTheApplication({"--disc", discImage().string()}, "", namedApp());
  EXPECT_EQ(kNamedFiles, namesIn(card() / namedApp().cardFolder));
  EXPECT_EQ((std::vector<std::string>{"BOOT.ELF", "CORVANE.CNF", "corvane.icn", "icon.sys", "\xC3\x84PP"}),
            namesIn(card() / "BOOT"));
  keep(kAppFrame, "9-test-application-named");
}

TEST_F(Road, AnApplicationNamedOutsideAsciiInstallsAndStartsFromThePen) {
  EXPECT_EQ(kNamedFiles, namesIn(pen() / "\xC3\x84PP"));
  const std::string script = fileBytes(pen() / "INSTALL.DAT");
  for (const char* line : {"_ELF \xC4PP\\\xC4PP.ELF\r\n", "_CPY \xC4PP\\D\xC4T\xC4.TXT\r\n"})
    EXPECT_NE(std::string::npos, script.find(line)) << line;
  // The disc program from the pen installs the boot program.
  const std::string discProgram = "run '" + (pen() / "corvane.elf").string() + "'";
  const ConsoleRun disc = console(discProgram, {}, kDiscTimeline, kDiscFrames, {});
  ASSERT_EQ(11, disc.code) << disc.output;
  bootAndStartTheApplication({}, "250 usb-insert " + pen().string() + "\n", namedApp());
  EXPECT_EQ(kNamedFiles, namesIn(card() / namedApp().cardFolder));
}

}  // namespace road
