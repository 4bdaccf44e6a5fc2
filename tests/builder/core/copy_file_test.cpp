/*
 * Exercises CopyFile against a probe file system laid over temporary drives, with a scripted
 * message box and two callbacks that record progress percentages and count pumps. Each test puts
 * files on the drives, calls copy, and checks four things: the returned byte count or -1, the
 * recorded progress, the single message shown on failure, and what the destination then holds. The
 * fixture's progress, pumps and messages persist across calls, so tests that copy more than once
 * reset them as needed.
 */
#include "core/copy_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "probe_file_system.h"
#include "platform/scripted_message_box.h"
#include "temp_drive.h"

namespace corvane {
namespace {

class CopyFileTest : public ::testing::Test {
 protected:
  std::int64_t copy(std::string_view source, std::string_view destination) {
    // A fresh context is built for every call, but both lambdas capture the fixture, so
    // percentages and pump counts pile up across calls until a test clears them.
    CopyContext context{fs, messages, [this](int value) { progress.push_back(value); }, [this] { ++pumps; }};
    return CopyFile(context, source, destination);
  }
  // Asserts exactly one message, with an OK button plus the given icon and the fixed title.
  void expect_one_message(const std::string& text, Icon icon) {
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, text);
    EXPECT_EQ(messages.shown()[0].style, (Buttons::Ok | icon));
    EXPECT_EQ(messages.shown()[0].title, "CORVANE 1.0");
  }

  testing::TempDrives drives;
  testing::ProbeFileSystem fs{drives.drives()};
  ScriptedMessageBox messages;
  std::vector<int> progress;
  int pumps = 0;
};

// Each byte is i*7 plus i/256, truncated to a char; the second term shifts the pattern every 256
// bytes. For example, byte 0 is 0 and byte 256 is 1792+1, which truncates to 1, so data misplaced
// by a multiple of 256 shows up as a mismatch.
std::string pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 256);
  return bytes;
}

TEST_F(CopyFileTest, ShowsTheShareCopiedAfterEachBlock) {
  struct Case {
    std::size_t size;
    std::vector<int> progress;
  };
  // The expected percentages fit 1024-byte blocks rounded up: of 3000 bytes, 1024 is 34.1% (35)
  // and 2048 is 68.3% (69). With 1025 bytes the first block is 99.9%, which already reports 100.
  // An empty file reports 100 once.
  const Case cases[] = {{3000, {35, 69, 100}}, {1024, {100}}, {1025, {100, 100}}, {0, {100}}};
  for (const Case& c : cases) {
    progress.clear();
    pumps = 0;
    drives.put("c:\\src\\f.bin", pattern(c.size));
    EXPECT_EQ(copy("c:\\src\\f.bin", "e:\\F.BIN"), static_cast<std::int64_t>(c.size));
    EXPECT_EQ(progress, c.progress) << c.size;
    // There is one pump per progress report, except for the empty file, which reports 100 without
    // pumping.
    EXPECT_EQ(pumps, c.size == 0 ? 0 : static_cast<int>(c.progress.size())) << c.size;
    EXPECT_EQ(drives.contents("e:\\F.BIN"), pattern(c.size)) << c.size;
  }
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CopyFileTest, ReplacesAnExistingDestinationWhateverItsLength) {
  drives.put("c:\\src.bin", pattern(2000));
  // Old lengths that are empty, shorter, equal and longer show the destination is replaced whole,
  // with no tail of the old bytes left.
  for (std::size_t old_size : {0u, 1999u, 2000u, 5000u}) {
    drives.put("e:\\dst.bin", std::string(old_size, 'x'));
    EXPECT_EQ(copy("c:\\src.bin", "e:\\dst.bin"), 2000);
    EXPECT_EQ(drives.contents("e:\\dst.bin"), pattern(2000)) << old_size;
  }
}

// A destination that is a hard link to a file off the drive is replaced: only its name on the
// drive gets the copy.
TEST_F(CopyFileTest, AHardLinkedDestinationIsReplacedAndItsOtherNameKeepsItsBytes) {
  drives.put("c:\\src.bin", pattern(2000));
  drives.put("c:\\outside\\keep.txt", "keep");
  std::filesystem::create_directory(drives.host("e:\\X"));
  std::filesystem::create_hard_link(drives.host("c:\\outside\\keep.txt"), drives.host("e:\\X\\F.TXT"));
  EXPECT_EQ(copy("c:\\src.bin", "e:\\X\\F.TXT"), 2000);
  EXPECT_EQ(drives.contents("e:\\X\\F.TXT"), pattern(2000));
  EXPECT_EQ(drives.contents("c:\\outside\\keep.txt"), "keep");
}

TEST_F(CopyFileTest, AHiddenOrMissingSourceIsNotFound) {
  drives.put("c:\\app\\.secret.elf", "x");
  EXPECT_EQ(copy("c:\\app\\.secret.elf", "e:\\X.ELF"), -1);
  expect_one_message("Unable to find c:\\app\\.secret.elf\r\nPlease check your Project file and dir.", Icon::Critical);
  EXPECT_FALSE(drives.exists("e:\\X.ELF"));
  EXPECT_TRUE(progress.empty());
}

TEST_F(CopyFileTest, FailuresWhileCopyingGiveOneMessageAndMinusOne) {
  drives.put("c:\\a.bin", pattern(3000));
  EXPECT_EQ(copy("c:\\a.bin", "e:\\missing\\A.BIN"), -1);  // destination folder missing
  expect_one_message("Errore while copying!", Icon::None);

  messages.clear();
  // Only reads of files with this name fail, so the destination can still be created.
  fs.deny_reads("a.bin");  // source held open exclusively elsewhere
  EXPECT_EQ(copy("c:\\a.bin", "e:\\A.BIN"), -1);
  expect_one_message("Errore while copying!", Icon::None);
  EXPECT_FALSE(drives.exists("e:\\A.BIN"));
}

TEST_F(CopyFileTest, AFullTargetLeavesNoPartOfTheCopy) {
  drives.put("c:\\a.bin", pattern(3000));
  // Writes to A.BIN fail once 1500 bytes are in, so the first 1024-byte block reports 35 and the
  // second block fails.
  fs.fill_after("A.BIN", 1500);
  EXPECT_EQ(copy("c:\\a.bin", "e:\\A.BIN"), -1);
  expect_one_message("Errore while copying!", Icon::None);
  EXPECT_EQ(progress, (std::vector<int>{35}));
  EXPECT_FALSE(drives.exists("e:\\A.BIN"));
}

TEST_F(CopyFileTest, CopyingAFileOntoItselfKeepsIt) {
  drives.put("e:\\GAME\\GAME.ELF", pattern(3000));
  // The destination differs in case and passes through "..", yet names the same file; one report
  // of 100 and unchanged bytes show it is kept as it is.
  EXPECT_EQ(copy("e:\\GAME\\GAME.ELF", "E:\\game\\..\\GAME\\GAME.ELF"), 3000);
  EXPECT_EQ(drives.contents("e:\\GAME\\GAME.ELF"), pattern(3000));
  EXPECT_EQ(progress, (std::vector<int>{100}));
}

// The pen's own folder as the application's folder: each file is its own source. When one of the
// copy's lookups fails, it cannot tell the source from another file, so it stops and touches
// neither.
TEST_F(CopyFileTest, ACopyThatCannotTellItsSourceTouchesNothing) {
  drives.put("e:\\DEMO\\DATA.BIN", pattern(3000));
  // Counts the queries a successful self-copy makes, so that each one can then be made to fail in
  // turn with both errors.
  const std::size_t before = fs.queries();
  ASSERT_EQ(copy("e:\\DEMO\\DATA.BIN", "e:\\DEMO\\DATA.BIN"), 3000);
  const std::size_t queries = fs.queries() - before;
  for (const FileError& error : {FileError{57, "Device I/O error"}, FileError{70, "Permission denied"}}) {
    for (std::size_t query = 0; query < queries; ++query) {
      messages.clear();
      fs.fail_query(query, error);
      EXPECT_EQ(copy("e:\\DEMO\\DATA.BIN", "e:\\DEMO\\DATA.BIN"), -1) << query;
      fs.heal();
      expect_one_message("Errore while copying!", Icon::None);
      EXPECT_EQ(drives.contents("e:\\DEMO\\DATA.BIN"), pattern(3000)) << query;
    }
  }
  // Across every failing run, nothing on the file system was changed.
  EXPECT_TRUE(fs.changes().empty());
}

}  // namespace
}  // namespace corvane
