/*
 * Tests DriveMap, built from a spec of letter=folder entries split by semicolons, which maps
 * drive-letter paths to host paths and back. The cases cover letters of either case, paths turned
 * each way, a free letter given by reaching to a folder no drive holds, and removable volumes read
 * from a mount table. They also cover the spec taken from CORVANE_DRIVES, whose mistakes
 * parse_checked gathers as warnings.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "temp_drive.h"

namespace corvane {
namespace {

using namespace std::string_literals;

// Entries "bad" and "x" have no '=' and are dropped; E is kept as lowercase e, and its root loses
// the trailing slash.
DriveMap sample() { return DriveMap::parse("c=/;E=/media/me/PEN/;bad;x"); }

TEST(DriveMap, ParsesLettersWithoutRegardToCase) {
  const DriveMap map = sample();
  ASSERT_EQ(map.drives().size(), 2u);
  EXPECT_EQ(map.drives()[1].letter, 'e');
  EXPECT_EQ(map.drives()[1].root, "/media/me/PEN");
  // The root's last folder name is shown in brackets; the root / has none, so c: stands alone.
  EXPECT_EQ(DriveMap::display_name(map.drives()[1]), "e: [PEN]");
  EXPECT_EQ(DriveMap::display_name(map.drives()[0]), "c:");
}

TEST(DriveMap, MapsWindowsPathsToHostPaths) {
  const DriveMap map = sample();
  struct Case {
    const char* windows;
    const char* host;
  };
  // The fourth case shows ".." stopping at the drive root: three of them undo a, then stay at the
  // root before b is added.
  const Case cases[] = {
      {"C:\\HOMEBREW\\GAME\\", "/HOMEBREW/GAME"},
      {"e:\\corvane.elf", "/media/me/PEN/corvane.elf"},
      {"E:\\", "/media/me/PEN"},
      {"e:\\a\\..\\..\\..\\b", "/media/me/PEN/b"},  // ".." never leaves the drive
      {"e:\\.\\a/b", "/media/me/PEN/a/b"},
  };
  for (const Case& c : cases) {
    const auto host = map.to_host(c.windows);
    ASSERT_TRUE(host) << c.windows;
    EXPECT_EQ(*host, c.host) << c.windows;
  }
  // The s suffix keeps the two NUL bytes, so a path holding NULs is refused like an unmapped
  // letter, a relative or UNC path, or an empty one.
  for (const std::string& unmapped : {"d:\\x"s, "GAME"s, "\\\\server\\share"s, ""s, "c:\\x.elf\0\0"s}) {
    EXPECT_FALSE(map.to_host(unmapped)) << unmapped;
  }
}

TEST(DriveMap, MapsHostPathsBackThroughTheDeepestDrive) {
  const DriveMap map = sample();
  // This path lies under both / and /media/me/PEN; the deeper root, e's, wins.
  EXPECT_EQ(map.to_windows("/media/me/PEN/GAME/x.elf"), "e:\\GAME\\x.elf");
  EXPECT_EQ(map.to_windows("/media/me/PEN"), "e:\\");
  EXPECT_EQ(map.to_windows("/usr/lib/"), "c:\\usr\\lib");
  EXPECT_FALSE(DriveMap::parse("e=/media/me/PEN").to_windows("/usr"));
}

TEST(DriveMap, GivesAFolderOnNoDriveALetterOfItsOwn) {
  // Neither root holds this folder, so reaching adds a drive; it takes d:, between c and e in
  // letter order, and its root shows as the bare letter.
  const DriveMap reached = DriveMap::parse("c=/some/folder;e=/some/pen").reaching("/opt/corvane/bin/");
  ASSERT_EQ(reached.drives().size(), 3u);
  EXPECT_EQ(DriveMap::display_name(reached.drives()[1]), "d: [bin]");
  EXPECT_EQ(reached.folder_path("/opt/corvane/bin"), "d:");
  EXPECT_EQ(reached.folder_path("/opt/corvane/bin/tool"), "d:\\tool");
  EXPECT_EQ(reached.to_host("D:\\tmpdir"), "/opt/corvane/bin/tmpdir");

  const DriveMap held = DriveMap::parse("c=/").reaching("/opt/corvane/bin");
  EXPECT_EQ(held.drives().size(), 1u);
  EXPECT_EQ(held.folder_path("/opt/corvane/bin"), "c:\\opt\\corvane\\bin");

  std::string every_letter;
  for (char letter = 'a'; letter <= 'z'; ++letter) every_letter += letter + "=/mnt/"s + letter + ";";
  // All 26 letters are taken, so nothing is added and folder_path gives an empty string.
  EXPECT_EQ(DriveMap::parse(every_letter).reaching("/opt/corvane/bin").folder_path("/opt/corvane/bin"), "");
}

TEST(DriveMap, ReadsRemovableVolumesInMountOrder) {
  const char* table =
      "/dev/vda / ext4 rw 0 0\n"
      "/dev/sdb1 /media/me/MY\\040PEN vfat rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sdc1 /run/media/me/CARD vfat rw 0 0\n";
  // Only the two vfat entries come back, in table order, with the \040 escape turned into a space.
  const auto mounts = removable_mounts(table);
  ASSERT_EQ(mounts.size(), 2u);
  EXPECT_EQ(mounts[0], "/media/me/MY PEN");
  EXPECT_EQ(mounts[1], "/run/media/me/CARD");
}

TEST(DriveMap, TakesDrivesFromTheEnvironment) {
  ::setenv("CORVANE_DRIVES", "c=/tmp;f=/srv", 1);
  // Unset at once so the defaults below and later tests do not see it; find takes 'F' for f.
  const DriveMap map = DriveMap::from_environment();
  ::unsetenv("CORVANE_DRIVES");
  ASSERT_NE(map.find('F'), nullptr);
  EXPECT_EQ(map.to_host("c:\\x"), "/tmp/x");
  const DriveMap defaults = DriveMap::from_environment();
  ASSERT_NE(defaults.find('c'), nullptr);
  EXPECT_EQ(defaults.find('c')->root, "/");
}

// Mistakes in CORVANE_DRIVES are said on standard error, each naming the entry or folder, while
// the entries that can be used stay.
TEST(DriveMap, WarnsOfEntriesLeftOutAndFoldersThatAreNotThere) {
  const testing::TempDrives temp;
  const std::string root = temp.c_root().string();
  const std::string missing = (temp.c_root() / "missing").string();
  temp.put("c:\\file", "x");
  const std::string file = (temp.c_root() / "file").string();
  const std::string form = "\" is left out: an entry is letter=folder, such as e=/media/me/PEN";
  // An empty entry between ;; is skipped without a word; a missing folder or a plain file keeps
  // its drive but warns.
  const struct {
    std::string spec;
    size_t drives;
    std::vector<std::string> warnings;
  } cases[] = {
      {"c=" + root + ";e=" + root + "/", 2, {}},
      {"c=" + root + ";e:/media/me/PEN", 1, {"CORVANE_DRIVES: \"e:/media/me/PEN" + form}},
      {"c=" + root + ";;e=; f=" + root, 1, {"CORVANE_DRIVES: \"e=" + form, "CORVANE_DRIVES: \" f=" + root + form}},
      {"c=" + root + ";C=/other", 1, {"CORVANE_DRIVES: \"C=/other\" is left out: an entry before it maps c:"}},
      {"c=" + root + ";e=" + missing, 2,
       {"CORVANE_DRIVES: drive e: is the folder " + missing +
        ", which does not exist (the builder says \"Drive e: is not ready.\")"}},
      {"c=" + file, 1,
       {"CORVANE_DRIVES: drive c: is the folder " + file +
        ", which is not a folder (the builder says \"Drive c: is not ready.\")"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    EXPECT_EQ(DriveMap::parse_checked(c.spec, warnings).drives().size(), c.drives) << c.spec;
    EXPECT_EQ(warnings, c.warnings) << c.spec;
  }
  ::setenv("CORVANE_DRIVES", ("c=" + root + ";e:/media/me/PEN").c_str(), 1);
  ::testing::internal::CaptureStderr();
  const DriveMap map = DriveMap::from_environment();
  const std::string printed = ::testing::internal::GetCapturedStderr();
  ::unsetenv("CORVANE_DRIVES");
  EXPECT_EQ(printed, "CORVANE_DRIVES: \"e:/media/me/PEN" + form + "\n");
  EXPECT_EQ(map.drives().size(), 1u);
}

}  // namespace
}  // namespace corvane
