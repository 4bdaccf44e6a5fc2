/*
 * Tests loading and saving of the settings record in mc0:/BOOT/CORVANE.CNF on the fake card's host
 * folder. It covers the region defaults, the byte layout of a saved file, short files, open or
 * read failures that block a later save, saving in place over the old record, and fields from a
 * damaged file being pulled back into range. Every test starts from a reset fake console with the
 * region set to 'E'.
 */
#include <common/region.h>
#include <common/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <fstream>
#include <iterator>
#include <vector>

#include "fake_console.h"

namespace {

std::filesystem::path settingsFile() { return fake::console.card / "BOOT" / "CORVANE.CNF"; }

std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian 32-bit word. The top byte is cast to uint32_t before the shift by 24 so it
// never shifts into the sign bit of an int. For example, the bytes FC FF FF FF give -4.
int32_t wordAt(const std::vector<unsigned char>& bytes, std::size_t offset) {
  return static_cast<int32_t>(bytes.at(offset) | bytes.at(offset + 1) << 8 | bytes.at(offset + 2) << 16 |
                              static_cast<uint32_t>(bytes.at(offset + 3)) << 24);
}

void writeSettingsFile(const void* data, std::size_t size) {
  // The BOOT folder is created first so the stream can create the file.
  std::filesystem::create_directories(settingsFile().parent_path());
  std::ofstream(settingsFile(), std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::reset();
    regionLetter = 'E';
  }
};

TEST_F(Settings, DefaultsDependOnlyOnAEuropeanRegion) {
  const struct {
    char region;
    int32_t displayY, videoMode;
  } cases[] = {{'E', 60, kVideoModePalFix}, {'I', 110, kVideoModeAuto}, {'A', 110, kVideoModeAuto},
               {'\0', 110, kVideoModeAuto}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.region);
    regionLetter = c.region;
    // Fills the record with 0x5A so that every expected zero must have been written by loadConfig.
    std::memset(config, 0x5A, sizeof *config);  // the last record's leftovers
    EXPECT_EQ(loadConfig(), 0);
    EXPECT_EQ(config->formatWord, 1);
    EXPECT_EQ(config->displayX, 140);
    EXPECT_EQ(config->displayY, c.displayY);
    EXPECT_EQ(config->language, 0);
    EXPECT_EQ(config->spareWord, 0);
    EXPECT_EQ(config->videoMode, c.videoMode);
    EXPECT_EQ(config->installedCount, 0);
    const auto* apps = reinterpret_cast<const unsigned char*>(config->apps);
    EXPECT_TRUE(std::all_of(apps, apps + sizeof config->apps, [](unsigned char b) { return b == 0; }));
    for (int32_t word : config->spareWords) EXPECT_EQ(word, 0);
  }
  // Each opened entry is the path, then '|' and the mode passed to the open.
  EXPECT_EQ(fake::console.opened.back(), "mc0:/BOOT/CORVANE.CNF|1");
}

TEST_F(Settings, SavedFileHoldsTheRecordByteForByte) {
  std::filesystem::create_directories(fake::console.card / "BOOT");
  loadConfig();
  config->displayX = 137;
  config->displayY = -4;
  config->language = 1;
  config->videoMode = kVideoModeNtsc;
  config->installedCount = 2;
  InstalledApp& app = config->apps[1];
  std::strcpy(app.title, "Twenty-five characters!!!");
  std::strcpy(app.description, "A description");
  app.device = 0;
  std::strcpy(app.folder, "GAME");
  std::strcpy(app.startFile, "GAME.ELF");
  EXPECT_EQ(saveConfig(), 0);
  EXPECT_EQ(fake::console.opened.back(), "mc0:/BOOT/CORVANE.CNF|1538");  // 0x602

  const std::vector<unsigned char> bytes = fileBytes(settingsFile());
  // 15868 is the size of the whole record, which every save writes.
  ASSERT_EQ(bytes.size(), 15868u);
  EXPECT_EQ(wordAt(bytes, 0), 1);
  EXPECT_EQ(wordAt(bytes, 4), 137);
  EXPECT_EQ(wordAt(bytes, 8), -4);
  EXPECT_EQ(wordAt(bytes, 12), 1);
  EXPECT_EQ(wordAt(bytes, 20), kVideoModeNtsc);
  EXPECT_EQ(wordAt(bytes, 24), 2);
  // The header is seven words (28 bytes) and each entry is 316 bytes, so apps[1] starts at 28 +
  // 316 = 344. Within an entry, the title is at 0, the description at 50, the folder at 160 and
  // the start file at 260.
  const std::size_t entry = 28 + 316;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[entry])), "Twenty-five characters!!!");
  // A 25-character title fills its field, so its terminating zero lands in spare1.
  EXPECT_EQ(bytes[entry + 25], 0);  // spare1 ends the 25-character title
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[entry + 50])), "A description");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[entry + 160])), "GAME");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[entry + 260])), "GAME.ELF");
  // 15828 is 28 + 50 × 316, the first word after fifty entries.
  EXPECT_EQ(wordAt(bytes, 15828), 0);

  // Zeroed before the reload so the values can only come from the file.
  std::memset(config, 0, sizeof *config);
  loadConfig();
  EXPECT_EQ(config->displayX, 137);
  EXPECT_EQ(config->installedCount, 2);
  EXPECT_STREQ(config->apps[1].startFile, "GAME.ELF");
}

TEST_F(Settings, ShortFileKeepsTheDefaultsBeyondItsEnd) {
  // The seven header words in file order are format, X, Y, language, spare, video mode and count.
  // Everything past these 28 bytes keeps its default.
  const int32_t head[] = {1, 150, 70, 1, 0, kVideoModePal, 0};
  writeSettingsFile(head, sizeof head);
  loadConfig();
  EXPECT_EQ(config->displayX, 150);
  EXPECT_EQ(config->videoMode, kVideoModePal);
  EXPECT_EQ(config->apps[0].title[0], 0);
}

// A settings file holding a list of two applications, as the card keeps it.
std::vector<unsigned char> twoAppsFile() {
  // Builds the record in memory and takes its bytes, the same layout a save writes.
  ConfigRecord stored{};
  stored.formatWord = 1;
  stored.displayX = 150;
  stored.displayY = 70;
  stored.language = 1;
  stored.installedCount = 2;
  std::strcpy(stored.apps[0].folder, "FIRST");
  std::strcpy(stored.apps[1].folder, "SECOND");
  const auto* bytes = reinterpret_cast<const unsigned char*>(&stored);
  return {bytes, bytes + sizeof stored};
}

// Only an open that answers "no such file" makes a new list. A settings file that is there but
// does not open or read gives the defaults, and no save writes over it in that run; a file that
// was read, even in part, is saved as before.
TEST_F(Settings, AFileThatCannotBeReadIsNeverWrittenOver) {
  const struct {
    const char* name;
    fake::Fault fault;
    std::size_t fileSize;
    int32_t installedCount;
    bool saves;
  } cases[] = {
      {"an open that fails", {"fioOpen", 1, -5}, sizeof(ConfigRecord), 0, false},
      {"an open that finds no file", {"fioOpen", 1, -2}, sizeof(ConfigRecord), 0, true},
      {"a read that fails", {"fioRead", 1, -5}, sizeof(ConfigRecord), 0, false},
      {"a short file", {}, 28, 2, true},
      {"a whole file", {}, sizeof(ConfigRecord), 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fake::reset();
    std::vector<unsigned char> stored = twoAppsFile();
    // Cutting the file to 28 bytes keeps only the header, which still carries the count of 2.
    stored.resize(c.fileSize);
    writeSettingsFile(stored.data(), stored.size());
    // Each case injects at most one fault: the named call and the value it returns. The last two
    // cases inject none.
    fake::console.faults = {c.fault};
    loadConfig();
    EXPECT_EQ(config->installedCount, c.installedCount);
    // 150 can only come from the file and 140 is the default, so displayX shows whether the file
    // was used.
    EXPECT_EQ(config->displayX, c.installedCount == 0 ? 140 : 150);
    // The changed language makes the word at offset 12 show whether a save took place.
    config->language = 0;  // an option changed, as the option screen saves it
    const int opens = static_cast<int>(fake::console.opened.size());
    if (c.saves) {
      EXPECT_EQ(saveConfig(), 0);
      // A saved file is always the full record, even when the file that was read held only 28
      // bytes.
      EXPECT_EQ(fileBytes(settingsFile()).size(), sizeof(ConfigRecord));
      EXPECT_EQ(wordAt(fileBytes(settingsFile()), 12), 0);
    } else {
      EXPECT_LT(saveConfig(), 0);
      EXPECT_EQ(static_cast<int>(fake::console.opened.size()), opens) << "the save opens nothing";
      EXPECT_EQ(fileBytes(settingsFile()), stored);
    }
  }
}

// A file that is there is written over in place, without being emptied first: a write that
// fails leaves the old record whole. A new file is made with the settings file's own mode.
TEST_F(Settings, ASaveWritesOverTheOldRecordWithoutEmptyingIt) {
  const std::vector<unsigned char> stored = twoAppsFile();
  writeSettingsFile(stored.data(), stored.size());
  loadConfig();
  config->language = 0;
  // The first write returns -28. The file, opened with mode 2 rather than the new-file mode, still
  // holds the old bytes afterwards.
  fake::console.faults = {{"fioWrite", 1, -28}};
  EXPECT_LT(saveConfig(), 0);
  EXPECT_EQ(fileBytes(settingsFile()), stored);
  EXPECT_EQ(fake::console.opened.back(), "mc0:/BOOT/CORVANE.CNF|2");
  // The second save runs without a fault and writes exactly the record in memory.
  EXPECT_EQ(saveConfig(), 0);
  const std::vector<unsigned char> saved = fileBytes(settingsFile());
  ASSERT_EQ(saved.size(), sizeof(ConfigRecord));
  EXPECT_EQ(std::memcmp(saved.data(), config, sizeof *config), 0);
  EXPECT_EQ(wordAt(saved, 24), 2);
}

// A position the display cannot take becomes the region's default; the others stay as stored.
TEST_F(Settings, DamagedPicturePositionTakesTheDefault) {
  // Values below 0 or above the maximum take the European defaults of 140 and 60; 0 and the maxima
  // themselves are kept.
  const struct {
    int32_t storedX, storedY, keptX, keptY;
  } cases[] = {{INT32_MAX, INT32_MAX, 140, 60},
               {INT32_MIN, INT32_MIN, 140, 60},
               {-1, -1, 140, 60},
               {kMaxDisplayX + 1, kMaxDisplayY + 1, 140, 60},
               {0, 0, 0, 0},
               {kMaxDisplayX, kMaxDisplayY, kMaxDisplayX, kMaxDisplayY},
               {137, 20, 137, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.storedX) + ", " + std::to_string(c.storedY));
    const int32_t head[] = {1, c.storedX, c.storedY, 1, 0, kVideoModePal, 0};
    writeSettingsFile(head, sizeof head);
    loadConfig();
    EXPECT_EQ(config->displayX, c.keptX);
    EXPECT_EQ(config->displayY, c.keptY);
  }
}

TEST_F(Settings, DamagedFileCannotLeadReadersPastTheTables) {
  // A count above 50 becomes 50 and a negative count becomes 0; 50 itself is kept.
  for (const auto& [stored, kept] : {std::pair{51, 50}, {1000000, 50}, {-3, 0}, {50, 50}}) {
    // With 'x' in every byte, no string field ends in a zero. The language and video mode words,
    // also 'xxxx', fall back to 0 and PAL FIX.
    std::vector<unsigned char> bytes(sizeof(ConfigRecord), 'x');  // no text ends anywhere
    std::memcpy(&bytes[24], &stored, sizeof stored);
    writeSettingsFile(bytes.data(), bytes.size());
    loadConfig();
    EXPECT_EQ(config->installedCount, kept) << stored;
    EXPECT_EQ(config->language, 0);
    EXPECT_EQ(config->videoMode, kVideoModePalFix);  // the European default
    for (const InstalledApp& app : config->apps) {
      // A title may run on into spare1, so its bound is both sizes together, and strictly less to
      // leave room for the terminator.
      ASSERT_LT(std::strlen(app.title), sizeof app.title + sizeof app.spare1);
      ASSERT_LE(std::strlen(app.description), sizeof app.description);
      ASSERT_LE(std::strlen(app.folder), sizeof app.folder);
      ASSERT_LE(std::strlen(app.startFile), sizeof app.startFile);
    }
  }
}

}  // namespace
