#include "core/makedir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scripted_message_box.h"
#include "probe_file_system.h"
#include "temp_drive.h"

namespace corvane {
namespace {

TEST(AddBackslash, TrimsTheCallersTextAndEndsItWithABackslash) {
  struct Case {
    const char* given;
    const char* trimmed;
    const char* result;
  };
  const Case cases[] = {
      {"  C:\\PROG\\tmpdir  ", "C:\\PROG\\tmpdir", "C:\\PROG\\tmpdir\\"},
      {"C:\\", "C:\\", "C:\\"},
      {"", "", "\\"},
      {"   ", "", "\\"},
  };
  for (const Case& c : cases) {
    std::string path = c.given;
    EXPECT_EQ(AddBackslash(path), c.result) << c.given;
    EXPECT_EQ(path, c.trimmed) << c.given;
  }
}

class VbDelTreeTest : public ::testing::Test {
 protected:
  bool del_tree(std::string path) { return VbDelTree(path, fs, messages); }

  testing::TempDrives drives;
  testing::ProbeFileSystem fs{drives.drives()};
  ScriptedMessageBox messages;
};

TEST_F(VbDelTreeTest, DeletesFilesThenSubfoldersThenTheFolder) {
  drives.put("c:\\other\\keep.txt", "k");
  drives.put("e:\\tmpdir\\a.txt", "a");
  drives.put("e:\\tmpdir\\b.bin", "b");
  drives.put("e:\\tmpdir\\sub\\c.txt", "c");
  std::filesystem::create_directory_symlink(drives.host("c:\\other"), drives.host("e:\\tmpdir\\link"));
  std::string path = "  e:\\tmpdir  ";
  EXPECT_TRUE(VbDelTree(path, fs, messages));
  EXPECT_EQ(path, "e:\\tmpdir");
  EXPECT_EQ(fs.deleted(), (std::vector<std::string>{"e:\\tmpdir\\a.txt", "e:\\tmpdir\\b.bin", "e:\\tmpdir\\link",
                                                    "e:\\tmpdir\\sub\\c.txt", "e:\\tmpdir\\sub", "e:\\tmpdir"}));
  EXPECT_FALSE(drives.exists("e:\\tmpdir"));
  EXPECT_EQ(drives.contents("c:\\other\\keep.txt"), "k");  // the link was not followed
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(VbDelTreeTest, NoFolderGivesFalseWithoutAMessage) {
  drives.put("c:\\file", "x");
  for (const char* path : {"c:\\missing", "c:\\file", "q:\\x"}) EXPECT_FALSE(del_tree(path)) << path;
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(drives.exists("c:\\file"));
}

TEST_F(VbDelTreeTest, AHiddenFileKeepsTheFolderWithOneMessage) {
  drives.put("c:\\t\\a.txt", "a");
  drives.put("c:\\t\\sub\\.hidden", "h");
  EXPECT_FALSE(del_tree("c:\\t"));
  EXPECT_FALSE(drives.exists("c:\\t\\a.txt"));
  EXPECT_TRUE(drives.exists("c:\\t\\sub\\.hidden"));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Path/File access error");
  EXPECT_EQ(messages.shown()[0].title, "Error 75 in VbDelTree. Unable to del dir: c:\\t\\sub");
  EXPECT_EQ(messages.shown()[0].style, (Buttons::Ok | Icon::Exclamation));
}

TEST_F(VbDelTreeTest, AFileThatCannotBeDeletedEndsTheDeletionOnce) {
  drives.put("c:\\t\\a.txt", "a");
  drives.put("c:\\t\\locked.bin", "l");
  drives.put("c:\\t\\z.txt", "z");
  drives.put("c:\\t\\zz\\y.txt", "y");
  fs.deny_deletes("locked.bin");
  EXPECT_FALSE(del_tree("c:\\t"));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Error 70 in VbDelTree. Unable to del dir: c:\\t");
  EXPECT_FALSE(drives.exists("c:\\t\\z.txt"));  // the other files went
  EXPECT_TRUE(drives.exists("c:\\t\\locked.bin"));
  EXPECT_TRUE(drives.exists("c:\\t\\zz\\y.txt"));  // the rest stays in place
}

TEST_F(VbDelTreeTest, ALinkThatCannotBeDeletedIsNeverFollowed) {
  drives.put("c:\\other\\keep.txt", "k");
  drives.put("e:\\t\\a.txt", "a");
  std::filesystem::create_directory_symlink(drives.host("c:\\other"), drives.host("e:\\t\\link"));
  fs.deny_deletes("link");
  EXPECT_FALSE(del_tree("e:\\t"));
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(drives.contents("c:\\other\\keep.txt"), "k");
}

// An entry whose name reads as another path on the drive is the entry of that name inside the tree:
// the deletion takes it and nothing outside, and ends.
TEST_F(VbDelTreeTest, NamesThatReadAsPathsStayTheNamesOfEntriesInTheTree) {
  const struct {
    const char* name;  // of an entry of e:\PROJ\tmp
    bool folder;       // a folder holding keep.txt, or a file
  } cases[] = {
      {"a\\..\\..\\victim", true}, {"a\\..\\..\\..\\other", true}, {"a\\..", true},
      {" ", true},                 {"a\\..\\..\\victim\\keep.txt", false}, {"a. ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.name + "\"");
    drives.put("e:\\PROJ\\victim\\keep.txt", "k");
    drives.put("e:\\other\\keep.txt", "k");
    drives.put("e:\\PROJ\\tmp\\a\\b.txt", "b");
    const std::filesystem::path entry = drives.host("e:\\PROJ\\tmp") / c.name;
    if (c.folder) std::filesystem::create_directory(entry);
    std::ofstream(c.folder ? entry / "keep.txt" : entry) << "in";
    EXPECT_TRUE(del_tree("e:\\PROJ\\tmp"));
    EXPECT_FALSE(drives.exists("e:\\PROJ\\tmp"));
    EXPECT_EQ(drives.contents("e:\\PROJ\\victim\\keep.txt"), "k");
    EXPECT_EQ(drives.contents("e:\\other\\keep.txt"), "k");
  }
  EXPECT_TRUE(messages.shown().empty());
}

// The folder given is itself a link: the link goes, the folder it leads to keeps everything.
TEST_F(VbDelTreeTest, AFolderThatIsALinkIsDeletedAsALink) {
  drives.put("c:\\other\\keep.txt", "k");
  drives.put("c:\\other\\sub\\keep.txt", "k");
  std::filesystem::create_directory_symlink(drives.host("c:\\other"), drives.host("e:\\tmpdir"));
  EXPECT_TRUE(del_tree("e:\\tmpdir"));
  EXPECT_EQ(fs.deleted(), std::vector<std::string>{"e:\\tmpdir"});
  EXPECT_FALSE(std::filesystem::is_symlink(drives.host("e:\\tmpdir")));
  EXPECT_EQ(drives.contents("c:\\other\\keep.txt"), "k");
  EXPECT_EQ(drives.contents("c:\\other\\sub\\keep.txt"), "k");
  EXPECT_TRUE(messages.shown().empty());
}

// A folder reached through a link on the way is deleted where the link leads while the link stays
// on the drive; a link inside the folder is still deleted as a link. Through a link that leads out
// of the drive nothing is deleted: each file stays, with one message.
TEST_F(VbDelTreeTest, ALinkOnTheWayIsFollowedOnlyWhileItStaysOnTheDrive) {
  namespace fs = std::filesystem;
  drives.put("c:\\other\\keep.txt", "k");
  drives.put("c:\\real\\tmpdir\\a.txt", "a");
  drives.put("c:\\real\\tmpdir\\sub\\b.txt", "b");
  fs::create_directory_symlink(drives.host("c:\\other"), drives.host("c:\\real\\tmpdir\\link"));
  fs::create_directory_symlink("real", drives.host("c:\\via"));
  EXPECT_TRUE(del_tree("c:\\via\\tmpdir"));
  EXPECT_FALSE(drives.exists("c:\\real\\tmpdir"));
  EXPECT_EQ(drives.contents("c:\\other\\keep.txt"), "k");
  EXPECT_TRUE(messages.shown().empty());

  drives.put("e:\\tmpdir\\a.txt", "a");
  fs::create_directory_symlink(drives.e_root(), drives.host("c:\\out"));
  EXPECT_FALSE(del_tree("c:\\out\\tmpdir"));
  EXPECT_EQ(drives.contents("e:\\tmpdir\\a.txt"), "a");
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].title, "Error 75 in VbDelTree. Unable to del dir: c:\\out\\tmpdir");
}

// The staging folder as a link to a folder of the user's. Whatever a check answers, a failing call
// or a listing that takes the link for a folder, the deletion never enters the link: the user's
// folder keeps everything, and a failure ends the deletion with its message.
TEST_F(VbDelTreeTest, NoFailedOrWrongCheckLeadsTheDeletionThroughALink) {
  namespace host = std::filesystem;
  const auto scratch_whole = [this] {
    return drives.contents("c:\\SCRATCH\\notes.txt") == "n" && drives.contents("c:\\SCRATCH\\work\\draft.doc") == "d";
  };
  drives.put("c:\\SCRATCH\\notes.txt", "n");
  drives.put("c:\\SCRATCH\\work\\draft.doc", "d");
  const auto make_links = [&] {
    host::create_directories(drives.host("c:\\CORVANE\\inner"));
    host::create_directory_symlink(drives.host("c:\\SCRATCH"), drives.host("c:\\CORVANE\\tmpdir"));
    host::create_directory_symlink(drives.host("c:\\SCRATCH"), drives.host("c:\\CORVANE\\inner\\link"));
  };
  make_links();
  const std::size_t before = fs.queries();
  ASSERT_TRUE(del_tree("c:\\CORVANE\\tmpdir"));
  ASSERT_TRUE(del_tree("c:\\CORVANE\\inner"));
  const std::size_t queries = fs.queries() - before;
  for (const FileError& error : {FileError{57, "Device I/O error"}, FileError{70, "Permission denied"}}) {
    for (std::size_t query = 0; query < queries; ++query) {
      host::remove_all(drives.host("c:\\CORVANE"));
      make_links();
      messages.clear();
      fs.fail_query(query, error);
      const bool gone = del_tree("c:\\CORVANE\\tmpdir") && del_tree("c:\\CORVANE\\inner");
      fs.heal();
      EXPECT_TRUE(scratch_whole()) << query;
      EXPECT_EQ(gone, messages.shown().empty()) << query;
      for (const auto& shown : messages.shown()) EXPECT_EQ(shown.text, error.description) << query;
    }
  }
  host::remove_all(drives.host("c:\\CORVANE"));
  make_links();
  fs.list_links_as_folders();
  EXPECT_FALSE(del_tree("c:\\CORVANE\\tmpdir"));
  EXPECT_FALSE(del_tree("c:\\CORVANE\\inner"));
  EXPECT_TRUE(scratch_whole());
  EXPECT_TRUE(host::is_symlink(drives.host("c:\\CORVANE\\inner\\link")));
}

}  // namespace
}  // namespace corvane
