/*
 * Checks the binary record layout. encode_record places an entry's fixed-width fields at set
 * offsets, stores text in the code page and puts nfiles in two bytes at the end, and decode_record
 * reverses this. A record file built from a Project holds 100 records for slots 0 to 99, and
 * read_record_file loads them back into a Project until a read fails. BytesFile stands in for the
 * file on disk.
 */
#include "core/record_file.h"

#include <gtest/gtest.h>

#include "fake_controls.h"

namespace corvane {
namespace {

// A record file held in memory.
class BytesFile : public InputFile {
 public:
  // Only a view is held, so the string must outlive the file.
  explicit BytesFile(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  FileStatus read(char* buffer, std::size_t count) override {
    // A read longer than what remains fails with error 62 and consumes nothing.
    if (count > bytes_.size()) return FileError{62, "Input past end of file"};
    bytes_.copy(buffer, count);
    bytes_.remove_prefix(count);
    return std::nullopt;
  }

 private:
  std::string_view bytes_;
};

TEST(RecordFile, FieldsSitAtTheirOffsetsWithPaddingKept) {
  app_rec entry = testing::make_app("DEMO", "GAME", {"a.bin"});
  entry.files[100].store("last");
  // Distinct high and low bytes reveal the byte order.
  entry.nfiles = 0x0102;
  const std::string bytes = encode_record(entry);
  ASSERT_EQ(bytes.size(), kRecordLength);
  EXPECT_EQ(bytes.substr(0, 40), "DEMO" + std::string(36, ' '));
  struct Field {
    std::size_t offset;
    std::string start;
  };
  // The title takes 40 bytes and the description runs from 40 to 240. Each later field is 256
  // wide. File slot 1 was never filled, so it stays NUL. File slot 100 starts at 1520 + 25600 =
  // 27120 and ends at 27376.
  const Field fields[] = {{40, "About DEMO "}, {240, "c:\\HOMEBREW\\ "}, {496, "GAME "},       {752, "GAME.elf "},
                          {1008, "    "},      {1264, "    "},           {1520, "a.bin "},      {1776, std::string(4, '\0')},
                          {1520 + 100 * 256, "last "}};
  for (const Field& f : fields) EXPECT_EQ(bytes.substr(f.offset, f.start.size()), f.start) << f.offset;
  // 0x0102 is stored low byte first, so the record is 27378 bytes long.
  EXPECT_EQ(bytes.substr(27376), "\x02\x01");
}

TEST(RecordFile, ANeverFilledSlotIsAllZeroBytes) {
  EXPECT_EQ(encode_record(app_rec{}), std::string(kRecordLength, '\0'));
}

TEST(RecordFile, TextIsStoredInTheCodePageAndReadBack) {
  app_rec entry = testing::make_app("Caf\xC3\xA9 \xE2\x82\xAC", "X");
  // A negative nfiles survives the round trip unchanged.
  entry.nfiles = -2;
  const std::string bytes = encode_record(entry);
  EXPECT_EQ(bytes.substr(0, 7), "Caf\xE9 \x80 ");
  const app_rec back = decode_record(bytes);
  EXPECT_EQ(back, entry);
  // Two input bytes fill the start of the title raw. Every other byte stays NUL.
  EXPECT_EQ(decode_record("AB"), [] {
    app_rec partial;
    partial.title.assign_raw("AB" + std::string(38, '\0'));
    return partial;
  }());
}

TEST(RecordFile, HoldsSlotsZeroToNinetyNine) {
  Project project;
  project.rec[0] = testing::make_app("First", "F");
  project.rec[99] = testing::make_app("Last", "L");
  project.rec[100] = testing::make_app("Beyond", "B");
  const std::string bytes = encode_record_file(project);
  // 100 records × 27378 bytes = 2737800, and slot 100 is not written.
  ASSERT_EQ(bytes.size(), 2737800u);
  Project loaded;
  // Slot 50 is overwritten by the empty slot read from the file. Slot 100 lies beyond the file and
  // keeps its own entry.
  loaded.rec[50] = testing::make_app("Old", "O");
  loaded.rec[100] = testing::make_app("Own", "O");
  BytesFile file(bytes);
  EXPECT_FALSE(read_record_file(file, loaded).has_value());
  EXPECT_EQ(loaded.rec[0], project.rec[0]);
  EXPECT_EQ(loaded.rec[99], project.rec[99]);
  EXPECT_EQ(loaded.rec[50], app_rec{});
  EXPECT_EQ(loaded.rec[100].title.trimmed(), "Own");
}

TEST(RecordFile, AShortReadStopsWithTheSlotsReadSoFar) {
  Project project;
  project.rec[0] = testing::make_app("First", "F");
  project.rec[1] = testing::make_app("Second", "S");
  // One record plus ten bytes: slot 0 loads, and the read for slot 1 fails.
  const std::string bytes = encode_record_file(project).substr(0, kRecordLength + 10);
  Project loaded;
  loaded.rec[1] = testing::make_app("Kept", "K");
  BytesFile file(bytes);
  // A returned value is the read error. The partly read slot 1 is left untouched.
  EXPECT_TRUE(read_record_file(file, loaded).has_value());
  EXPECT_EQ(loaded.rec[0], project.rec[0]);
  EXPECT_EQ(loaded.rec[1].title.trimmed(), "Kept");
}

}  // namespace
}  // namespace corvane
