#include <common/empty_directory.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fake_console.h"

namespace {

namespace fs = std::filesystem;

class EmptyDirectory : public ::testing::Test {
 protected:
  void SetUp() override { fake::reset(); }

  fs::path card(const std::string& path) { return fake::console.card / path; }
  void file(const std::string& path) {
    fs::create_directories(card(path).parent_path());
    std::ofstream(card(path)) << "data";
  }
  void folder(const std::string& path) { fs::create_directories(card(path)); }
};

TEST_F(EmptyDirectory, DeletesFilesAndKeepsTheFolder) {
  file("BOOT/icon.sys");
  file("BOOT/BOOT.ELF");
  file("BOOT/CORVANE.CNF");
  EXPECT_EQ(emptyDirectory("mc0:/BOOT"), 0);
  EXPECT_TRUE(fs::is_directory(card("BOOT")));
  EXPECT_TRUE(fs::is_empty(card("BOOT")));
}

TEST_F(EmptyDirectory, EmptiesAndRemovesSubfoldersRecursively) {
  file("BOOT/BOOT.ELF");
  file("BOOT/GAME/GAME.ELF");
  file("BOOT/GAME/DATA/LEVEL1.DAT");
  folder("BOOT/GAME/EMPTY");
  file("BOOT/EMU/EMU.ELF");
  EXPECT_EQ(emptyDirectory("mc0:/BOOT"), 0);
  EXPECT_TRUE(fs::is_empty(card("BOOT")));
  // Everything is listed before anything goes; folders go after their contents.
  const std::vector<std::string>& removed = fake::console.removed;
  EXPECT_EQ(removed.front(), "mc0:/BOOT/BOOT.ELF");
  EXPECT_EQ(removed.back(), "mc0:/BOOT/GAME");
}

TEST_F(EmptyDirectory, LeavesDotFoldersAndStopsWhereAFolderCannotBeRemoved) {
  file("BOOT/APP/.settings/keep.dat");
  file("BOOT/APP/APP.ELF");
  folder("BOOT/APP/.empty");
  file("BOOT/ZZZ/LATER.ELF");
  const int result = emptyDirectory("mc0:/BOOT");
  EXPECT_LT(result, 0);
  EXPECT_TRUE(fs::exists(card("BOOT/APP/.settings/keep.dat")));
  EXPECT_TRUE(fs::exists(card("BOOT/APP/.empty")));
  EXPECT_FALSE(fs::exists(card("BOOT/APP/APP.ELF")));
  EXPECT_TRUE(fs::exists(card("BOOT/ZZZ/LATER.ELF"))) << "entries after the failure stay";
}

TEST_F(EmptyDirectory, ReportsAFolderThatCannotBeOpened) {
  EXPECT_LT(emptyDirectory("mc0:/BOOT"), 0);
  file("BOOT");
  EXPECT_LT(emptyDirectory("mc0:/BOOT"), 0);
}

// A listing that breaks off is no end of the folder: nothing in the folder whose read failed
// is deleted, and the failure is the result.
TEST_F(EmptyDirectory, AFailedReadOfTheListingDeletesNothingThere) {
  // The listing of BOOT reads ".", "..", A.DAT, B.DAT, SUB and its end; the 7th read is SUB's first.
  const struct {
    int nth;
    const char* kept;
  } cases[] = {{1, "BOOT/A.DAT"}, {4, "BOOT/A.DAT"}, {7, "BOOT/SUB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nth);
    fake::reset();
    file("BOOT/A.DAT");
    file("BOOT/B.DAT");
    file("BOOT/SUB/C.DAT");
    fake::console.faults = {{"fioDread", c.nth, -5}};
    EXPECT_EQ(emptyDirectory("mc0:/BOOT"), -5);
    EXPECT_TRUE(fs::exists(card(c.kept)));
    EXPECT_TRUE(fs::exists(card("BOOT/SUB/C.DAT")));
  }
}

TEST_F(EmptyDirectory, NeverActsOnACutPath) {
  // "mc0:/BOOT/" and this name make 256 characters, one more than a path may hold.
  const std::string longName(246, 'L');
  file("BOOT/" + longName);
  file("BOOT/SHORT.DAT");
  EXPECT_EQ(emptyDirectory("mc0:/BOOT"), 0);
  EXPECT_TRUE(fs::exists(card("BOOT/" + longName)));
  EXPECT_FALSE(fs::exists(card("BOOT/SHORT.DAT")));
}

}  // namespace
