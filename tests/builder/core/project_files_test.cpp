#include "core/project_files.h"

#include <gtest/gtest.h>

#include "core/record_file.h"
#include "fake_controls.h"
#include "platform/scripted_message_box.h"
#include "probe_file_system.h"
#include "temp_drive.h"

namespace corvane {
namespace {

using testing::append;
using testing::make_app;
using testing::make_separator;

TEST(ProjectFileFormat, CountLinesHaveASignPlace) {
  EXPECT_EQ(count_text(0), " 0");
  EXPECT_EQ(count_text(3), " 3");
  EXPECT_EQ(count_text(-3), "-3");
}

TEST(ProjectFileFormat, CountsAreReadLikeTheWrittenForm) {
  struct Case {
    const char* line;
    std::optional<int> count;
  };
  const Case cases[] = {
      {" 3", 3}, {"100", 100}, {" 1 2 ", 12}, {"-4", -4}, {"2.5", 2}, {"3.5", 4},
      {"2.51", 3}, {"0.4", 0}, {"99999999999999", 1000000}, {"", std::nullopt}, {"abc", std::nullopt},
      {"3abc", std::nullopt}, {"-", std::nullopt}, {"1e2", std::nullopt}, {".", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_count(c.line), c.count) << '"' << c.line << '"';
}

class FakeLoadingWindow : public LoadingWindow {
 public:
  explicit FakeLoadingWindow(const ScriptedMessageBox& messages) : messages_(messages) {}
  void show() override { events.push_back("show"); }
  void unload() override { events.push_back("unload after " + std::to_string(messages_.shown().size()) + " messages"); }
  std::vector<std::string> events;

 private:
  const ScriptedMessageBox& messages_;
};

class ProjectFilesTest : public ::testing::Test {
 protected:
  ProjectFilesTest() { std::filesystem::create_directory(drives.host("c:\\PROJ")); }

  bool save(const std::string& name) {
    messages.clear();
    return save_project(project, name, fs, messages);
  }
  void load(const std::string& src) {
    messages.clear();
    form1.events.clear();
    opendat(loaded, src, {fs, messages, list, commands, form1});
  }
  // An application under c:\apps whose files exist.
  app_rec present_app(const std::string& title, const std::string& folder, const std::vector<std::string>& files = {}) {
    app_rec entry = make_app(title, folder, files);
    entry.fullpath.store("c:\\apps\\");
    drives.put(start_file_path(entry), "elf");
    for (int k = 0; k < entry.nfiles; ++k) drives.put(copy_file_path(entry, k), "data");
    return entry;
  }
  void expect_message(const std::string& text, MessageStyle style, const std::string& title = "CORVANE 1.0") {
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, text);
    EXPECT_EQ(messages.shown()[0].style, style);
    EXPECT_EQ(messages.shown()[0].title, title);
  }

  testing::TempDrives drives;
  testing::ProbeFileSystem fs{drives.drives()};
  ScriptedMessageBox messages;
  testing::FakeEntryList list;
  testing::FakeEntryCommands commands;
  FakeLoadingWindow form1{messages};
  Project project;
  Project loaded;
};

TEST_F(ProjectFilesTest, SavingAnEmptyProjectWritesAllRecordsAndLoadsEmpty) {
  ASSERT_TRUE(save("c:\\PROJ\\EMPTY.KST"));
  expect_message("File c:\\PROJ\\EMPTY.KST success saved.", Buttons::Ok | Icon::None);
  EXPECT_EQ(drives.contents("c:\\PROJ\\EMPTY.KST.dat"), std::string(2737800, '\0'));
  EXPECT_EQ(drives.contents("c:\\PROJ\\EMPTY.KST"), "c:\\PROJ\\EMPTY.KST.dat\r\n 0\r\n");
  load("c:\\PROJ\\EMPTY.KST");
  expect_message("File c:\\PROJ\\EMPTY.KST success opened.", Buttons::Ok | Icon::None);
  EXPECT_EQ(loaded.rec_count, 0);
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(form1.events, (std::vector<std::string>{"show", "unload after 1 messages"}));
}

TEST_F(ProjectFilesTest, APairMovedElsewhereLoadsThere) {
  append(project, present_app("Game", "GAME", {"a.bin", "b.bin"}));
  append(project, make_separator("Tools", "Handy"));
  project.rec[70] = make_app("Left behind", "OLD");  // a slot beyond the count is kept too
  ASSERT_TRUE(save("c:\\PROJ\\DEMO.KST"));
  EXPECT_EQ(drives.contents("c:\\PROJ\\DEMO.KST"), "c:\\PROJ\\DEMO.KST.dat\r\n 2\r\n");
  drives.put("e:\\moved\\DEMO.KST", drives.contents("c:\\PROJ\\DEMO.KST"));
  drives.put("e:\\moved\\DEMO.KST.dat", drives.contents("c:\\PROJ\\DEMO.KST.dat"));
  load("e:\\moved\\DEMO.KST");
  expect_message("File e:\\moved\\DEMO.KST success opened.", Buttons::Ok | Icon::None);
  EXPECT_EQ(loaded.rec_count, 2);
  for (int slot : {0, 1, 70}) EXPECT_EQ(loaded.rec[slot], project.rec[slot]) << slot;
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.item_text(1), project.rec[1].title.padded());
  EXPECT_EQ(commands.changes.back(), std::make_pair(EntryCommand::MakeBin, true));
}

TEST_F(ProjectFilesTest, TheFirstMissingFileEmptiesTheProject) {
  append(project, present_app("Zero", "ZERO", {"z.bin"}));
  append(project, make_separator("Named", "files"));
  project.rec[1].fullpath.store("c:\\nowhere\\");  // a separator's fields are not checked
  project.rec[1].elffile.store("none.elf");
  append(project, present_app("Two", "TWO"));
  project.rec[2].elffile.store(".TWO.elf");  // present but hidden
  drives.put("c:\\apps\\TWO\\.TWO.elf", "elf");
  append(project, present_app("Three", "THREE"));
  ASSERT_TRUE(save("c:\\p.kst"));
  load("c:\\p.kst");
  expect_message("Unable to find c:\\apps\\TWO\\.TWO.elf\r\nPlease check your Project file and dir.",
                 Buttons::Ok | Icon::Critical);
  EXPECT_EQ(loaded.rec_count, 0);
  EXPECT_EQ(loaded.rec[3].title.trimmed(), "Three");  // the records stay in their slots
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(commands.changes.back(), std::make_pair(EntryCommand::MakeBin, false));
  EXPECT_EQ(form1.events.back(), "unload after 1 messages");
  const std::vector<std::string> checked(fs.looked_up().end() - 3, fs.looked_up().end());
  EXPECT_EQ(checked, (std::vector<std::string>{"c:\\apps\\ZERO\\ZERO.elf", "c:\\apps\\ZERO\\z.bin",
                                               "c:\\apps\\TWO\\.TWO.elf"}));
}

TEST_F(ProjectFilesTest, IconFilesAreCheckedOnlyForIconSys) {
  app_rec app = present_app("Icons", "ICONS");
  app.iconsys.store("icon.sys");
  app.iconfile.store("game.ico");
  drives.put("c:\\apps\\ICONS\\icon.sys", "");
  append(project, app);
  ASSERT_TRUE(save("c:\\p.kst"));
  load("c:\\p.kst");
  expect_message("Unable to find c:\\apps\\ICONS\\game.ico\r\nPlease check your Project file and dir.",
                 Buttons::Ok | Icon::Critical);
  project.rec[0].iconsys.store("other.sys");
  ASSERT_TRUE(save("c:\\p.kst"));
  load("c:\\p.kst");
  EXPECT_EQ(loaded.rec_count, 1);
}

TEST_F(ProjectFilesTest, AProjectBeyondTheRecordFileIsRefused) {
  for (int i = 0; i < 101; ++i) append(project, make_separator(std::to_string(i), ""));
  EXPECT_FALSE(save("c:\\big.kst"));
  expect_message("Unable to save c:\\big.kst\r\nThe project has 101 entries; a project file holds at most 100. "
                 "Please remove an entry.",
                 Buttons::Ok | Icon::Critical, "Error");
  EXPECT_FALSE(drives.exists("c:\\big.kst"));
  EXPECT_FALSE(drives.exists("c:\\big.kst.dat"));
  EXPECT_FALSE(project.can_add());
}

TEST_F(ProjectFilesTest, AFullTargetKeepsTheOldFiles) {
  append(project, present_app("Game", "GAME"));
  ASSERT_TRUE(save("c:\\p.kst"));
  const std::string old_records = drives.contents("c:\\p.kst.dat");
  append(project, present_app("More", "MORE"));
  fs.fill_after(".kst.corvane-new", 10);
  EXPECT_FALSE(save("c:\\p.kst"));
  expect_message("Unable to save c:\\p.kst\r\nDisk full", Buttons::Ok | Icon::Critical, "Error");
  EXPECT_EQ(drives.contents("c:\\p.kst"), "c:\\p.kst.dat\r\n 1\r\n");
  EXPECT_EQ(drives.contents("c:\\p.kst.dat"), old_records);
  EXPECT_EQ(fs.list_folder("c:\\")->size(), 4u);  // PROJ, apps, p.kst and p.kst.dat: no staging file left
}

// A project folder reached through a link keeps the link's host meaning: a link that stays on the
// drive is saved through and loads back; one that leads out of the drive is refused and nothing is
// written where it leads.
TEST_F(ProjectFilesTest, SavingThroughALinkStaysOnTheDrive) {
  namespace fs = std::filesystem;
  fs::create_directories(drives.host("c:\\work\\projects"));
  fs::create_directory_symlink(drives.host("c:\\work\\projects"), drives.host("c:\\PROJ\\linked"));
  fs::create_directory_symlink(drives.e_root(), drives.host("c:\\PROJ\\pen"));
  append(project, present_app("Game", "GAME"));
  ASSERT_TRUE(save("c:\\PROJ\\linked\\DEMO.KST"));
  EXPECT_EQ(drives.contents("c:\\work\\projects\\DEMO.KST"), "c:\\PROJ\\linked\\DEMO.KST.dat\r\n 1\r\n");
  load("c:\\PROJ\\linked\\DEMO.KST");
  EXPECT_EQ(loaded.rec_count, 1);
  EXPECT_FALSE(save("c:\\PROJ\\pen\\DEMO.KST"));
  expect_message("Unable to save c:\\PROJ\\pen\\DEMO.KST\r\nPath/File access error", Buttons::Ok | Icon::Critical,
                 "Error");
  EXPECT_TRUE(fs::is_empty(drives.e_root()));
}

TEST_F(ProjectFilesTest, AnEmptyNameSavesNothing) {
  EXPECT_FALSE(save(""));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ProjectFilesTest, DamagedFilesAreReportedAndChangeNothing) {
  append(project, present_app("Game", "GAME"));
  ASSERT_TRUE(save("c:\\good.kst"));
  const std::string records = drives.contents("c:\\good.kst.dat");
  struct Case {
    const char* name;
    std::string records;  // empty: no record file
    std::string project_file;
    std::string message;
    const char* title;
  };
  const std::string count_rule = "The number of entries must be a number from 0 to 100.";
  const Case cases[] = {
      {"nodat", "", "x\r\n 1\r\n", "Unable to find c:\\nodat.kst.dat\r\nPlease check your Project file and dir.",
       "CORVANE 1.0"},
      {"short", records.substr(0, 1000), "x\r\n 1\r\n", "Unable to load c:\\short.kst.dat\r\nThe record file is too short.",
       "Error"},
      {"oneline", records, "x\r\n", "Unable to load c:\\oneline.kst\r\nThe project file has fewer than two lines.", "Error"},
      {"big", records, "x\r\n 101\r\n", "Unable to load c:\\big.kst\r\n" + count_rule, "Error"},
      {"negative", records, "x\r\n-1\r\n", "Unable to load c:\\negative.kst\r\n" + count_rule, "Error"},
      {"text", records, "x\r\nthree\r\n", "Unable to load c:\\text.kst\r\n" + count_rule, "Error"},
  };
  loaded.rec_count = 1;
  loaded.rec[0] = make_app("Unsaved", "KEEP");
  for (const Case& c : cases) {
    const std::string src = std::string("c:\\") + c.name + ".kst";
    if (!c.records.empty()) drives.put(src + ".dat", c.records);
    drives.put(src, c.project_file);
    load(src);
    expect_message(c.message, Buttons::Ok | Icon::Critical, c.title);
    EXPECT_EQ(loaded.rec_count, 1) << c.name;
    EXPECT_EQ(loaded.rec[0].title.trimmed(), "Unsaved") << c.name;
    EXPECT_EQ(list.count(), 1) << c.name;
    EXPECT_EQ(form1.events.back(), "unload after 1 messages") << c.name;
  }
  EXPECT_FALSE(drives.exists("c:\\nodat.kst.dat"));  // never created by loading
}

// Files far longer than their formats are read only as far as the formats go: a sparse record file
// of a tebibyte after its 100 records, and a project file with a mebibyte after its two lines.
TEST_F(ProjectFilesTest, LongerFilesAreReadAsFarAsTheirFormatsGo) {
  append(project, present_app("Game", "GAME"));
  ASSERT_TRUE(save("c:\\p.kst"));
  std::filesystem::resize_file(drives.host("c:\\p.kst.dat"), std::uintmax_t{1} << 40);
  drives.put("c:\\p.kst", "c:\\p.kst.dat\r\n 1\r\n" + std::string(1 << 20, 'x'));
  load("c:\\p.kst");
  EXPECT_EQ(loaded.rec_count, 1);
  EXPECT_EQ(loaded.rec[0].title.trimmed(), "Game");
  expect_message("File c:\\p.kst success opened.", Buttons::Ok | Icon::None);
}

TEST_F(ProjectFilesTest, AProjectFileWithBareCrLineEndsLoads) {
  append(project, present_app("Game", "GAME"));
  ASSERT_TRUE(save("c:\\p.kst"));
  drives.put("c:\\p.kst", "anything\r 1");
  load("c:\\p.kst");
  EXPECT_EQ(loaded.rec_count, 1);
}

}  // namespace
}  // namespace corvane
