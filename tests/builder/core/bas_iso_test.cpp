// The pen-from-image module with a scripted image reader: the calls it makes in both passes, the
// folders it creates, what it shows, and how every result code is reported.
#include "core/bas_iso.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scripted_image_reader.h"
#include "platform/scripted_message_box.h"
#include "recording_progress.h"
#include "temp_drive.h"

namespace corvane {
namespace {

using Entry = ScriptedImageReader::Entry;
using Lines = std::vector<std::string>;

// Each test gets an image file C:\IMAGE.ISO, a scripted reader that logs every call as text, and a
// message box that records what it shows; pumps counts each run of the callback the module is
// given.
class BasIsoTest : public ::testing::Test {
 protected:
  BasIsoTest() { temp.put("C:\\IMAGE.ISO", "image"); }

  // Runs ExtractImage onto "e:" and returns the folder as it left it.
  std::string extract(const std::string& image = "C:\\IMAGE.ISO") {
    // Given without a trailing backslash; the module adds one, so the folder comes back as e:\.
    std::string dest = "e:";
    module.ExtractImage(dest, image, status, bar);
    return dest;
  }
  Lines messages() const {
    Lines texts;
    for (const Message& message : msgbox.shown()) texts.push_back(message.text);
    return texts;
  }

  testing::TempDrives temp;
  ScriptedImageReader reader;
  ScriptedMessageBox msgbox;
  int pumps = 0;
  basISO module{reader, temp.fs(), msgbox, [this] { ++pumps; }};
  testing::RecordingStatus status;
  testing::RecordingBar bar;
};

// The test pass (open mode 0, operation 1) gets full target paths, and the extract pass (mode 1,
// operation 2) gets the folder and the bare name. The bar moves only in the extract pass: 100 of
// 400 bytes gives 25, then 100. Both the captions and the four pumps match the four ProcessFile
// calls.
TEST_F(BasIsoTest, TestPassThenExtractPassCreatingTheFolderAndShowingEachEntry) {
  reader.entries = {{"SYSTEM.CNF", 100}, {"DATA\\FILE.BIN", 300}};
  EXPECT_EQ(extract(), "e:\\");
  EXPECT_EQ(
      reader.calls,
      (Lines{"load", "OpenArchive(C:\\IMAGE.ISO, 0)", "ReadHeader",
             "ProcessFile(1, e:\\, e:\\SYSTEM.CNF)", "ReadHeader",
             "ProcessFile(1, e:\\, e:\\DATA\\FILE.BIN)", "ReadHeader", "CloseArchive",
             "OpenArchive(C:\\IMAGE.ISO, 1)", "ReadHeader", "ProcessFile(2, e:\\, SYSTEM.CNF)",
             "ReadHeader", "ProcessFile(2, e:\\DATA\\, FILE.BIN)", "ReadHeader", "CloseArchive"}));
  EXPECT_TRUE(temp.fs().folder_exists("e:\\DATA").yes());
  EXPECT_EQ(status.captions, (Lines{"testing - system.cnf", "testing - data\\file.bin",
                                    "system.cnf", "data\\file.bin"}));
  EXPECT_EQ(bar.values, (std::vector<int>{25, 100}));
  EXPECT_EQ(pumps, 4);
  EXPECT_TRUE(msgbox.shown().empty());
}

TEST_F(BasIsoTest, TheStatusLineShowsTheNameInLowerCaseAndTheReaderGetsItAsReported) {
  reader.entries = {{"\xC9T\xC9\\\xC9T\xC9.TXT", 5}};  // ETE\ETE.TXT with acute accents, 8-bit
  extract();
  // Only the caption is lower-cased, here from 8-bit input to UTF-8; the reader still gets the raw
  // bytes, and the folder keeps the upper-case name in UTF-8.
  EXPECT_EQ(status.captions.back(), "\u00e9t\u00e9\\\u00e9t\u00e9.txt");
  EXPECT_EQ(reader.calls.end()[-3], "ProcessFile(2, e:\\\xC9T\xC9\\, \xC9T\xC9.TXT)");
  EXPECT_TRUE(temp.fs().folder_exists("e:\\\u00c9T\u00c9").yes());
}

TEST_F(BasIsoTest, OnlyTheLastFolderLevelIsCreatedAndARefusedEntryIsReportedAndCounted) {
  // The fourth field makes extracting X.BIN answer 16. Only the last level, DATA\SUB, would be
  // created, and that fails under a missing DATA. Code 16 is shown with the information icon and
  // the run goes on. The refused entry still counts toward the bar: 100, 200 and 400 of 400 bytes
  // give 25, 50 and 100.
  reader.entries = {{"DATA\\SUB\\X.BIN", 100, 0, 16}, {"\\TOP.BIN", 100}, {"LAST.BIN", 200}};
  extract();
  EXPECT_TRUE(temp.fs().folder_exists("e:\\DATA").no());
  EXPECT_EQ(messages(), Lines{"Error creating directory or file: DATA\\SUB\\X.BIN"});
  EXPECT_EQ(msgbox.shown()[0].style, Buttons::Ok | Icon::Information);
  // A name that begins with its only "\" goes to dest whole.
  EXPECT_NE(std::find(reader.calls.begin(), reader.calls.end(), "ProcessFile(2, e:\\, \\TOP.BIN)"),
            reader.calls.end());
  EXPECT_EQ(bar.values, (std::vector<int>{25, 50, 100}));
}

TEST_F(BasIsoTest, AReadErrorInTheTestPassStopsBeforeAnythingIsWritten) {
  // The third field makes B.BIN answer 18 in the test pass.
  reader.entries = {{"DATA\\A.BIN", 10}, {"DATA\\B.BIN", 10, 18}, {"DATA\\C.BIN", 10}};
  extract();
  EXPECT_EQ(messages(), Lines{"Error: reading file DATA\\B.BIN"});
  EXPECT_EQ(msgbox.shown()[0].style, Buttons::Ok | Icon::Critical);
  // The image is closed; nothing is opened for extraction and no folder is made.
  EXPECT_EQ(reader.calls.back(), "CloseArchive");
  // No call ends in ", 1)", which is the open for extraction.
  for (const std::string& call : reader.calls) EXPECT_EQ(call.find(", 1)"), std::string::npos);
  EXPECT_TRUE(bar.values.empty());
  EXPECT_TRUE(temp.fs().folder_exists("e:\\DATA").no());
}

// Code 19 lets the run go on to 100, while 17 and 18 stop it with the bar still at A.BIN's 10 of
// 40 bytes, which is 25; in each case the image is closed last.
TEST_F(BasIsoTest, StopsAndGoOnsOfTheExtractPass) {
  const struct {
    const char* name;
    int extract_code;  // of B.BIN
    Lines messages;
    bool goes_on;
  } cases[] = {
      {"write error goes on", 19, {"Error: writing file B.BIN"}, true},
      {"close error stops", 17, {"Error: closing file B.BIN"}, false},
      {"read error stops", 18, {"Error: reading file B.BIN"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own reader, box and module so that calls and messages do not carry over;
    // only the drives are shared.
    ScriptedImageReader script;
    script.entries = {{"A.BIN", 10}, {"B.BIN", 10, 0, c.extract_code}, {"C.BIN", 20}};
    ScriptedMessageBox boxes;
    basISO run(script, temp.fs(), boxes, [] {});
    std::string dest = "e:\\";
    testing::RecordingStatus captions;
    testing::RecordingBar values;
    run.ExtractImage(dest, "C:\\IMAGE.ISO", captions, values);
    Lines shown;
    for (const Message& message : boxes.shown()) shown.push_back(message.text);
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(values.values.back(), c.goes_on ? 100 : 25);
    EXPECT_EQ(script.calls.back(), "CloseArchive");
  }
}

TEST_F(BasIsoTest, AHeaderErrorStopsAndTheEndOfTheImageIsSilent) {
  // The fifth field makes B.BIN's header read answer 12, which stops the test pass; running out of
  // entries shows no message.
  reader.entries = {{"A.BIN", 10}, {"B.BIN", 10, 0, 0, 12}};
  extract();
  EXPECT_EQ(messages(), Lines{"Error: archive header broken"});
  EXPECT_EQ(std::count(reader.calls.begin(), reader.calls.end(), "OpenArchive(C:\\IMAGE.ISO, 1)"),
            0);
}

TEST_F(BasIsoTest, AMissingImageIsReportedAndNothingElseHappens) {
  // A name starting with a dot and a folder named like an image both count as missing, as does a
  // text that is no path at all.
  temp.put("C:\\.HIDDEN.ISO", "image");
  std::filesystem::create_directories(temp.host("C:\\FOLDER.ISO"));
  for (const char* image : {"SELECT IMAGE", "C:\\NONE.ISO", "C:\\.HIDDEN.ISO", "C:\\FOLDER.ISO"}) {
    msgbox.clear();
    extract(image);
    ASSERT_EQ(msgbox.shown().size(), 1u);
    EXPECT_EQ(msgbox.shown()[0].text, std::string("Archive ") + image + " not found!");
    EXPECT_EQ(msgbox.shown()[0].style, Buttons::Ok | Icon::Critical);
    EXPECT_EQ(msgbox.shown()[0].title, "CORVANE 1.0");
  }
  // None of the four reaches the reader, not even its load.
  EXPECT_TRUE(reader.calls.empty());
}

// A reader that cannot be loaded is named in the message. An OpenArchive that answers 15 ends the
// run right after the open, with no CloseArchive.
TEST_F(BasIsoTest, AReaderThatCannotBeLoadedOrOpenedEndsTheExtractionWithAMessage) {
  reader.loadable = false;
  extract();
  EXPECT_EQ(messages(), Lines{"Error: loading image reader: libiso.so"});
  EXPECT_EQ(reader.calls, Lines{"load failed"});

  msgbox.clear();
  reader.calls.clear();
  reader.loadable = true;
  reader.open_result = 15;
  extract();
  EXPECT_EQ(messages(), Lines{"Error: opening archive: C:\\IMAGE.ISO"});
  EXPECT_EQ(reader.calls, (Lines{"load", "OpenArchive(C:\\IMAGE.ISO, 0)"}));
}

// A total of zero bytes counts as 100 percent at each step. Four entries of 2,000,000,000 bytes
// total 8,000,000,000, which is past 32 bits, and still give 25, 50, 75 and 100.
TEST_F(BasIsoTest, EmptyAndHugeTotalsGiveTrueShares) {
  reader.entries = {{"A", 0}, {"B", 0}};
  extract();
  EXPECT_EQ(bar.values, (std::vector<int>{100, 100}));

  bar.values.clear();
  reader.entries = {
      {"A", 2'000'000'000}, {"B", 2'000'000'000}, {"C", 2'000'000'000}, {"D", 2'000'000'000}};
  extract();
  EXPECT_EQ(bar.values, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_TRUE(msgbox.shown().empty());
}

TEST_F(BasIsoTest, HostileEntryNamesAreRefusedWithoutTouchingTheDisk) {
  // Each of the first six names holds a .. part (with either slash) or starts with a drive. All
  // six get the information message and never reach ProcessFile in the extract pass, and nothing
  // is created on e:.
  reader.entries = {{"..\\EVIL.TXT", 1}, {"DATA\\..\\..\\EVIL.TXT", 1},
                    {"C:\\EVIL.TXT", 1}, {"C:EVIL.TXT", 1},
                    {"../EVIL.TXT", 1},  {"OK\\..\\X", 1},
                    {"FINE.TXT", 1}};
  extract();
  EXPECT_EQ(msgbox.shown().size(), 6u);
  for (const Message& message : msgbox.shown()) {
    EXPECT_EQ(message.text.rfind("Error creating directory or file: ", 0), 0u) << message.text;
    EXPECT_EQ(message.style, Buttons::Ok | Icon::Information);
  }
  Lines extracted;
  for (const std::string& call : reader.calls)
    if (call.rfind("ProcessFile(2", 0) == 0) extracted.push_back(call);
  EXPECT_EQ(extracted, Lines{"ProcessFile(2, e:\\, FINE.TXT)"});
  EXPECT_TRUE(std::filesystem::is_empty(temp.e_root()));
  EXPECT_EQ(bar.values.back(), 100);
}

// Each code's message, icon and verdict, naming the archive and the entry last read.
TEST_F(BasIsoTest, CheckArchiveErrorReportsEveryCodeOfTheTable) {
  EXPECT_TRUE(module.CheckArchiveError(16));  // no header read yet: the names are empty
  EXPECT_EQ(messages(), Lines{"Error creating directory or file: "});
  reader.entries = {{"DATA\\FILE.BIN", 1}};
  extract();
  msgbox.clear();
  // Codes 16, 19 and 20 let the run go on and the other errors stop it; archive-level messages
  // name the image, and file-level ones name the last entry read.
  const struct {
    int code;
    const char* text;
    Icon icon;
    bool go_on;
  } rows[] = {
      {11, "Error: not enough memory to init data structures ", Icon::Critical, false},
      {12, "Error: archive header broken", Icon::Critical, false},
      {13, "Error: this is not a valid rar archive: C:\\IMAGE.ISO", Icon::Critical, false},
      {14, "Error: unknown comment format: C:\\IMAGE.ISO", Icon::Critical, false},
      {15, "Error: opening archive: C:\\IMAGE.ISO", Icon::Critical, false},
      {16, "Error creating directory or file: DATA\\FILE.BIN", Icon::Information, true},
      {17, "Error: closing file DATA\\FILE.BIN", Icon::Critical, false},
      {18, "Error: reading file DATA\\FILE.BIN", Icon::Critical, false},
      {19, "Error: writing file DATA\\FILE.BIN", Icon::Critical, true},
      {20, "Error: buffer too small, comments are not read completly.", Icon::Information, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    msgbox.clear();
    EXPECT_EQ(module.CheckArchiveError(row.code), row.go_on);
    ASSERT_EQ(msgbox.shown().size(), 1u);
    EXPECT_EQ(msgbox.shown()[0].text, row.text);
    EXPECT_EQ(msgbox.shown()[0].style, Buttons::Ok | row.icon);
    EXPECT_EQ(msgbox.shown()[0].title, "CORVANE 1.0");
  }
  msgbox.clear();
  // Codes outside 11 to 20 show nothing and let the run go on.
  for (int silent : {0, 10, 21, -1}) EXPECT_TRUE(module.CheckArchiveError(silent)) << silent;
  EXPECT_TRUE(msgbox.shown().empty());
}

// Returns the 1-based position of the last backslash found from the second character on, or 1 when
// there is none: DATA\FILE.BIN gives 5, a lone leading backslash gives 1, and two backslashes give
// 2.
TEST(FindLastBackslash, PositionOfTheLastBackslashFromTheSecondCharacter) {
  const struct {
    const char* name;
    int position;
  } cases[] = {{"", 1},        {"A", 1},          {"\\", 1},
               {"\\FOO", 1},   {"SYSTEM.CNF", 1}, {"DATA\\FILE.BIN", 5},
               {"A\\B\\C", 4}, {"AB\\", 3},       {"\\\\", 2}};
  for (const auto& c : cases) EXPECT_EQ(FindLastBackslash(c.name), c.position) << c.name;
}

// Halves round to even: 1 of 8 is 12.5 and gives 12, and 27 of 200 is 13.5 and gives 14. A zero
// total counts as done, results are held to 0 to 100, and 2^31 of 2^32 shows the values are not
// cut to 32 bits.
TEST(ProgressPercent, RoundsHalvesToEvenAndStaysWithinTheBar) {
  const struct {
    std::int64_t done, total;
    int percent;
  } cases[] = {{1, 2, 50},      {1, 8, 12},
               {27, 200, 14},   {0, 100, 0},
               {100, 100, 100}, {0, 0, 100},
               {7, 0, 100},     {150, 100, 100},
               {-5, 100, 0},    {std::int64_t{1} << 31, std::int64_t{1} << 32, 50}};
  for (const auto& c : cases)
    EXPECT_EQ(progress_percent(c.done, c.total), c.percent) << c.done << " of " << c.total;
}

// FolderExists is false for a file, a missing folder and an unknown drive. CreateFolder makes one
// level only and gives no error when the folder already exists or its parent is missing.
TEST(FolderFunctions, FolderExistsOnlyForFoldersAndCreateFolderFailsSilently) {
  testing::TempDrives temp;
  temp.put("e:\\FILE", "x");
  EXPECT_FALSE(FolderExists(temp.fs(), "e:\\FILE"));
  EXPECT_FALSE(FolderExists(temp.fs(), "e:\\MISSING\\"));
  EXPECT_FALSE(FolderExists(temp.fs(), "q:\\"));
  CreateFolder(temp.fs(), "e:\\DATA\\");
  EXPECT_TRUE(FolderExists(temp.fs(), "e:\\DATA\\"));
  CreateFolder(temp.fs(), "e:\\DATA\\");     // exists already
  CreateFolder(temp.fs(), "e:\\NO\\SUB\\");  // parent missing
  EXPECT_FALSE(FolderExists(temp.fs(), "e:\\NO\\SUB\\"));
}

}  // namespace
}  // namespace corvane
