#include "platform/host_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>

#include "temp_drive.h"

namespace corvane {
namespace {

class HostFileSystemTest : public ::testing::Test {
 protected:
  // The names in a folder, sorted.
  std::vector<std::string> names_in(std::string_view folder) {
    const auto listing = fs.list_folder(folder);
    std::vector<std::string> names;
    for (const FolderEntry& entry : *listing) names.push_back(entry.name);
    return names;
  }

  testing::TempDrives drives;
  FileSystem& fs = drives.fs();
  // For replacements: an ordinary file is whole unless it reads "part".
  const WholeCheck whole = [this](const std::string&, const std::string& at) -> Lookup {
    const Lookup file = fs.is_ordinary_file(at);
    if (!file.yes()) return file;
    return drives.contents(at) != "part";
  };
};

TEST_F(HostFileSystemTest, OrdinaryFilesAreVisibleRegularFiles) {
  drives.put("c:\\app\\game.elf", "x");
  drives.put("c:\\app\\.hidden", "x");
  drives.put("e:\\data.bin", "x");
  std::filesystem::create_symlink(drives.host("c:\\app\\game.elf"), drives.host("c:\\app\\link.elf"));
  EXPECT_TRUE(fs.is_ordinary_file("C:\\APP\\..\\app\\game.elf").yes());
  EXPECT_TRUE(fs.is_ordinary_file("e:\\data.bin").yes());
  EXPECT_TRUE(fs.is_ordinary_file("c:\\app\\link.elf").yes());
  EXPECT_TRUE(fs.is_ordinary_file("c:\\app\\.hidden").no());
  EXPECT_TRUE(fs.is_ordinary_file("c:\\app").no());
  EXPECT_TRUE(fs.is_ordinary_file("c:\\app\\missing").no());
  EXPECT_TRUE(fs.is_ordinary_file("d:\\data.bin").no());
  EXPECT_TRUE(fs.folder_exists("c:\\app\\").yes());
  EXPECT_TRUE(fs.folder_exists("c:\\app\\game.elf").no());
}

// Any name is an entry, hidden, a folder or a link that leads nowhere; nothing is looked for
// through a link out of the drive: such a lookup fails.
TEST_F(HostFileSystemTest, HasEntryForAnyNameItself) {
  drives.put("c:\\app\\.hidden", "x");
  drives.put("e:\\data.bin", "x");
  std::filesystem::create_symlink(drives.host("c:\\app\\gone"), drives.host("c:\\app\\dangling"));
  std::filesystem::create_directory_symlink(drives.e_root(), drives.host("c:\\app\\pen"));
  for (const char* path : {"c:\\app\\.hidden", "c:\\app", "c:\\app\\dangling", "c:\\app\\pen"}) {
    EXPECT_TRUE(fs.has_entry(path).yes()) << path;
  }
  for (const char* path : {"c:\\app\\gone", "c:\\app\\gone\\x", "c:\\app\\.hidden\\x", "d:\\data.bin"}) {
    EXPECT_TRUE(fs.has_entry(path).no()) << path;
  }
  EXPECT_TRUE(fs.has_entry("c:\\app\\pen\\data.bin").failed());
}

// A lookup answers no only when there is no such entry; any other failure to look is an error,
// never "nothing there".
TEST_F(HostFileSystemTest, ALookupThatCannotLookIsAnError) {
  drives.put("c:\\a", "x");
  std::filesystem::create_symlink("loop", drives.host("c:\\loop"));
  const std::string too_long = "c:\\" + std::string(300, 'n');
  for (const std::string& path : std::vector<std::string>{"c:\\loop", "c:\\loop\\x", too_long}) {
    EXPECT_EQ(fs.is_ordinary_file(path).error().number, 75) << path;
    EXPECT_TRUE(fs.folder_exists(path).failed()) << path;
    EXPECT_TRUE(fs.same_file("c:\\a", path).failed()) << path;
    EXPECT_TRUE(fs.same_file(path, "c:\\a").failed()) << path;
  }
  EXPECT_TRUE(fs.has_entry("c:\\loop").yes());
  EXPECT_TRUE(fs.has_entry("c:\\loop\\x").failed());
  EXPECT_TRUE(fs.has_entry(too_long).failed());
}

TEST_F(HostFileSystemTest, ListsAFolderInNameOrderWithoutFollowingLinks) {
  drives.put("c:\\t\\b.bin", "");
  drives.put("c:\\t\\a.txt", "");
  drives.put("c:\\t\\.h", "");
  drives.put("c:\\t\\sub\\c.txt", "");
  std::filesystem::create_directory_symlink(drives.host("c:\\t\\sub"), drives.host("c:\\t\\z"));
  std::filesystem::create_symlink(drives.host("c:\\t\\a.txt"), drives.host("c:\\t\\y"));
  ASSERT_EQ(::mkfifo(drives.host("c:\\t\\pipe").c_str(), 0600), 0);
  const auto listing = fs.list_folder("c:\\t\\");
  ASSERT_TRUE(listing);
  std::vector<std::string> names;
  std::vector<std::string> regular;
  for (const FolderEntry& e : *listing) {
    names.push_back(e.name + (e.folder ? "/" : "") + (e.hidden ? "*" : ""));
    if (e.regular) regular.push_back(e.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{".h*", "a.txt", "b.bin", "pipe", "sub/", "y", "z"}));
  EXPECT_EQ(regular, (std::vector<std::string>{".h", "a.txt", "b.bin"}));
  EXPECT_FALSE(fs.list_folder("c:\\t\\a.txt"));
  EXPECT_FALSE(fs.list_folder("c:\\none"));
}

TEST_F(HostFileSystemTest, CreatesAndDeletesOneLevelAtATime) {
  EXPECT_FALSE(fs.create_folder("c:\\x"));
  EXPECT_TRUE(fs.folder_exists("c:\\x").yes());
  const auto nested = fs.create_folder("c:\\y\\z");
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->number, 53);
  EXPECT_EQ(fs.create_folder("c:\\x")->number, 58);
  drives.put("c:\\x\\f", "1");
  EXPECT_EQ(fs.delete_folder("c:\\x")->number, 75);  // not empty
  EXPECT_TRUE(fs.delete_file("c:\\x"));               // a folder is no file
  EXPECT_FALSE(fs.delete_file("c:\\x\\f"));
  EXPECT_FALSE(fs.delete_folder("c:\\x"));
  EXPECT_FALSE(drives.exists("c:\\x"));
  EXPECT_EQ(fs.delete_file("q:\\f")->number, 76);
}

// The names of an entry path are the entries' own names below its folder, never read as a path;
// one that can name no entry is refused.
TEST_F(HostFileSystemTest, TheNamesOfAnEntryPathAreTakenAsTheyStand) {
  drives.put("c:\\keep.txt", "k");
  drives.put("c:\\t\\keep.txt", "k");
  const std::filesystem::path inner = drives.host("c:\\t") / "a\\..";
  std::filesystem::create_directory(inner);
  std::ofstream(inner / "keep.txt") << "in";
  const EntryPath folder{"c:\\t\\", {"a\\.."}};
  EXPECT_EQ(folder.shown(), "c:\\t\\a\\..");
  EXPECT_EQ(*fs.list_folder_at(folder), (std::vector<FolderEntry>{{"keep.txt", false, false, true}}));
  EXPECT_FALSE(fs.delete_file_at(folder.below("keep.txt")));
  EXPECT_FALSE(fs.delete_folder_at(folder));
  EXPECT_FALSE(std::filesystem::exists(inner));
  for (const char* name : {"..", ".", "", "x/.."}) {
    EXPECT_EQ(fs.list_folder_at({"c:\\t", {name}}).error().number, 76) << name;
    EXPECT_EQ(fs.delete_file_at({"c:\\t", {name, "keep.txt"}})->number, 76) << name;
  }
  EXPECT_EQ(drives.contents("c:\\keep.txt"), "k");
  EXPECT_EQ(drives.contents("c:\\t\\keep.txt"), "k");
}

// The names of an entry path are never followed as links, even to a folder on the same drive: a
// listing or a deletion below such a name fails, and the link itself is what a deletion takes.
TEST_F(HostFileSystemTest, TheNamesOfAnEntryPathAreNeverFollowedAsLinks) {
  drives.put("c:\\user\\keep.txt", "k");
  drives.put("c:\\t\\sub\\a.txt", "a");
  std::filesystem::create_directory_symlink(drives.host("c:\\user"), drives.host("c:\\t\\link"));
  std::filesystem::create_directory_symlink(drives.host("c:\\t"), drives.host("c:\\via"));
  EXPECT_EQ(fs.list_folder_at({"c:\\t", {"link"}}).error().number, 76);
  EXPECT_EQ(fs.delete_file_at({"c:\\t", {"link", "keep.txt"}})->number, 76);
  EXPECT_EQ(fs.delete_folder_at({"c:\\", {"via", "sub"}})->number, 76);
  EXPECT_TRUE(fs.list_folder("c:\\t\\link\\"));  // a path is found as the host finds it
  EXPECT_TRUE(fs.list_folder_at({"c:\\via", {"sub"}}));
  EXPECT_FALSE(fs.delete_file_at({"c:\\t", {"link"}}));
  EXPECT_EQ(drives.contents("c:\\user\\keep.txt"), "k");
  EXPECT_FALSE(std::filesystem::is_symlink(drives.host("c:\\t\\link")));
}

// A link below a drive root that leads out of the drive's folder is never passed through by a write
// or a deletion; a link in the place of what is deleted is deleted itself. Only a regular file is
// created or emptied.
TEST_F(HostFileSystemTest, WritesAndDeletionsNeverPassThroughALinkOutOfTheDrive) {
  drives.put("c:\\outside\\keep.txt", "k");
  std::filesystem::create_directory_symlink(drives.host("c:\\outside"), drives.host("e:\\pen"));
  std::filesystem::create_symlink(drives.host("c:\\outside\\keep.txt"), drives.host("e:\\file.txt"));
  ASSERT_EQ(mkfifo(drives.host("e:\\fifo").c_str(), 0600), 0);
  EXPECT_TRUE(fs.create_folder("e:\\pen\\new"));
  EXPECT_FALSE(fs.create_file("e:\\pen\\new.txt"));
  EXPECT_FALSE(fs.create_file("e:\\file.txt"));
  EXPECT_FALSE(fs.create_file("e:\\fifo"));
  EXPECT_TRUE(fs.delete_file("e:\\pen\\keep.txt"));
  EXPECT_TRUE(fs.delete_folder("e:\\pen\\"));
  EXPECT_TRUE(fs.rename_file("e:\\pen\\keep.txt", "e:\\moved.txt"));
  EXPECT_TRUE(fs.rename_file("e:\\moved.txt", "e:\\pen\\keep.txt"));
  EXPECT_FALSE(fs.delete_file("e:\\file.txt"));
  EXPECT_FALSE(std::filesystem::exists(drives.host("e:\\file.txt")));
  EXPECT_EQ(drives.contents("c:\\outside\\keep.txt"), "k");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drives.host("c:\\outside")),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_TRUE(std::filesystem::is_fifo(drives.host("e:\\fifo")));
}

// Links that stay on the drive keep their host meaning: a folder reached through one, by a relative
// or an absolute target, is written and deleted in; a file in a link's place is written where the
// link leads; deleting or renaming a link acts on the link.
TEST_F(HostFileSystemTest, WritesAndDeletionsFollowALinkThatStaysOnTheDrive) {
  drives.put("e:\\real\\keep.txt", "k");
  std::filesystem::create_directory_symlink("real", drives.host("e:\\rel"));
  std::filesystem::create_directory_symlink(drives.host("e:\\real"), drives.host("e:\\home"));
  std::filesystem::create_symlink("real/keep.txt", drives.host("e:\\file.txt"));
  EXPECT_FALSE(fs.create_folder("e:\\rel\\new"));
  EXPECT_TRUE(fs.folder_exists("e:\\real\\new").yes());
  EXPECT_FALSE(fs.delete_folder("e:\\home\\new"));
  EXPECT_FALSE(fs.replace_files({{"e:\\home\\saved.txt", "s"}}, whole));
  EXPECT_EQ(drives.contents("e:\\real\\saved.txt"), "s");
  auto out = fs.create_file("e:\\file.txt");
  ASSERT_TRUE(out);
  EXPECT_FALSE((*out)->write("new"));
  EXPECT_FALSE((*out)->close());
  EXPECT_EQ(drives.contents("e:\\real\\keep.txt"), "new");
  EXPECT_FALSE(fs.rename_file("e:\\rel\\saved.txt", "e:\\home\\moved.txt"));
  EXPECT_EQ(drives.contents("e:\\real\\moved.txt"), "s");
  EXPECT_FALSE(fs.delete_file("e:\\rel"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(drives.host("e:\\rel"))));
  EXPECT_FALSE(fs.delete_file("e:\\home\\moved.txt"));
  EXPECT_EQ(drives.contents("e:\\real\\keep.txt"), "new");
  EXPECT_FALSE(drives.exists("e:\\real\\moved.txt"));
}

TEST_F(HostFileSystemTest, StreamsBytesExactly) {
  const std::string bytes("a\0\r\n\xFF", 5);
  auto out = fs.create_file("e:\\f.bin");
  ASSERT_TRUE(out);
  EXPECT_FALSE((*out)->write(bytes));
  EXPECT_EQ((*out)->size(), 5u);
  EXPECT_FALSE((*out)->close());
  auto in = fs.open_read("e:\\f.bin");
  ASSERT_TRUE(in);
  EXPECT_EQ((*in)->size(), 5u);
  char buffer[6] = {};
  EXPECT_FALSE((*in)->read(buffer, 5));
  EXPECT_EQ(std::string(buffer, 5), bytes);
  EXPECT_EQ((*in)->read(buffer, 1)->number, 62);
  EXPECT_EQ(*fs.read_file("e:\\f.bin", bytes.size()), bytes);
  EXPECT_EQ(*fs.read_file("e:\\f.bin", 3), bytes.substr(0, 3));
  EXPECT_FALSE(fs.open_read("e:\\"));
  EXPECT_FALSE(fs.create_file("e:\\no\\f.bin"));
}

TEST_F(HostFileSystemTest, ReplacesFilesAllOrNone) {
  drives.put("c:\\p\\a", "old a");
  const auto failed = fs.replace_files({{"c:\\p\\a", "new a"}, {"c:\\missing\\b", "new b"}}, whole);
  ASSERT_TRUE(failed);
  EXPECT_EQ(drives.contents("c:\\p\\a"), "old a");
  EXPECT_EQ(*fs.list_folder("c:\\p"), (std::vector<FolderEntry>{{"a", false, false, true}}));
  EXPECT_FALSE(fs.replace_files({{"c:\\p\\a", "new a"}, {"c:\\p\\b", "new b"}}, whole));
  EXPECT_EQ(drives.contents("c:\\p\\a"), "new a");
  EXPECT_EQ(drives.contents("c:\\p\\b"), "new b");
  std::filesystem::create_directory(drives.host("c:\\p\\dir"));  // a folder in the way of the rename
  EXPECT_TRUE(fs.replace_files({{"c:\\p\\dir", "x"}, {"c:\\p\\a", "newer a"}}, whole));
  EXPECT_EQ(drives.contents("c:\\p\\a"), "new a");
  EXPECT_EQ(names_in("c:\\p"), (std::vector<std::string>{"a", "b", "dir"}));  // no staging or backup file left
}

// What a replacement of a, then c, leaves where it stops, and what settling makes of it: the old
// files or the new ones, and nothing beside them.
TEST_F(HostFileSystemTest, SettlesAStoppedReplacementToTheOldFilesOrTheNew) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> left;
    std::string settled;  // "old" or "new"
  };
  const Case cases[] = {
      {"nothing stopped", {{"a", "old a"}, {"c", "old c"}}, "old"},
      {"a's copy in writing", {{"a", "old a"}, {"c", "old c"}, {"a.corvane-new", "part"}}, "old"},
      {"c's copy in writing",
       {{"a", "old a"}, {"c", "old c"}, {"a.corvane-new", "new a"}, {"c.corvane-new", "part"}}, "old"},
      {"both copies whole",
       {{"a", "old a"}, {"c", "old c"}, {"a.corvane-new", "new a"}, {"c.corvane-new", "new c"}}, "new"},
      {"a moved aside",
       {{"a.corvane-old", "old a"}, {"c", "old c"}, {"a.corvane-new", "new a"}, {"c.corvane-new", "new c"}}, "new"},
      {"a in place",
       {{"a", "new a"}, {"a.corvane-old", "old a"}, {"c", "old c"}, {"c.corvane-new", "new c"}}, "new"},
      {"committed", {{"a", "new a"}, {"a.corvane-old", "old a"}, {"c", "new c"}}, "new"},
      {"undone as far as c's copy", {{"a.corvane-old", "old a"}, {"a.corvane-new", "new a"}, {"c", "old c"}}, "old"},
      {"a's copy broken beside c's",
       {{"a", "old a"}, {"c", "old c"}, {"a.corvane-new", "part"}, {"c.corvane-new", "new c"}}, "old"},
  };
  int folder = 0;
  for (const Case& c : cases) {
    const std::string dir = "c:\\case" + std::to_string(++folder) + "\\";
    for (const auto& [name, bytes] : c.left) drives.put(dir + name, bytes);
    EXPECT_FALSE(fs.settle_replacement({dir + "a", dir + "c"}, whole)) << c.what;
    EXPECT_EQ(drives.contents(dir + "a"), c.settled + " a") << c.what;
    EXPECT_EQ(drives.contents(dir + "c"), c.settled + " c") << c.what;
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"a", "c"})) << c.what;
  }
}

TEST_F(HostFileSystemTest, TellsWhenTwoPathsNameOneFile) {
  drives.put("c:\\a", "1");
  drives.put("c:\\b", "1");
  EXPECT_TRUE(fs.same_file("c:\\a", "C:\\x\\..\\a").yes());
  EXPECT_TRUE(fs.same_file("c:\\a", "c:\\b").no());
  EXPECT_TRUE(fs.same_file("c:\\a", "c:\\none").no());
}

}  // namespace
}  // namespace corvane
