// One application's road, from the builder's project to the application running on the console.
#include <cstring>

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

int32_t wordAt(const std::string& bytes, size_t offset) {
  int32_t word = 0;
  if (bytes.size() >= offset + 4) std::memcpy(&word, bytes.data() + offset, 4);
  return word;
}

// A PNG's height from its header.
uint32_t pictureHeight(const std::string& png) {
  if (png.size() < 24) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(png.data() + 20);
  return static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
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
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(boot)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"BOOT.ELF", "CORVANE.CNF", "corvane.icn", "icon.sys"}), names);
  keep(149, "1-disc-install-prompt");
  keep(151, "2-disc-installing");
  keep(240, "3-disc-options");
  keep(300, "4-disc-ready");
}

}  // namespace road
