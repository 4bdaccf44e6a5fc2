#include "core/project_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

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
  // A project of `count` applications whose files exist, named after `stem`.
  Project project_of(const std::string& stem, int count) {
    Project made;
    for (int i = 0; i < count; ++i) append(made, present_app(stem + std::to_string(i), stem + std::to_string(i)));
    return made;
  }
  // The last load brought back `expected` whole: its count and the slots a record file holds.
  void expect_loaded(const Project& expected, const std::string& src, const std::string& why) {
    EXPECT_EQ(loaded.rec_count, expected.rec_count) << why;
    EXPECT_TRUE(std::equal(expected.rec.begin(), expected.rec.begin() + kSavedEntries, loaded.rec.begin())) << why;
    ASSERT_FALSE(messages.shown().empty()) << why;
    EXPECT_EQ(messages.shown().back().text, "File " + src + " success opened.") << why;
  }
  std::vector<std::string> names_in(std::string_view folder) {
    const auto listing = fs.list_folder(folder);
    std::vector<std::string> names;
    for (const FolderEntry& entry : *listing) names.push_back(entry.name);
    return names;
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

// An old project saved as c:\\PROJ\\p.kst, and a new one to be saved over it.
class SaveOverTest : public ProjectFilesTest {
 protected:
  void SetUp() override {
    project = old_project;
    ASSERT_TRUE(save(name));
    old_text = drives.contents(name);
    old_records = drives.contents(name + ".dat");
    project = new_project;
  }
  // The changes to files that a save of the new project makes, in order.
  std::vector<std::string> changes_of_save() {
    const std::size_t before = fs.changes().size();
    save(name);
    return {fs.changes().begin() + static_cast<std::ptrdiff_t>(before), fs.changes().end()};
  }
  // Where a change comes among `steps`.
  static std::ptrdiff_t position(const std::vector<std::string>& steps, const std::string& change) {
    return std::find(steps.begin(), steps.end(), change) - steps.begin();
  }
  // Saves the new project over the old one's files, stopped after `stop` changes.
  void save_stopped_after(std::ptrdiff_t stop) {
    drives.put(name, old_text);
    drives.put(name + ".dat", old_records);
    fs.stop_after(static_cast<std::size_t>(stop));
    save(name);
    fs.go_on();
  }

  const std::string name = "c:\\PROJ\\p.kst";
  const Project old_project = project_of("Old", 5);
  const Project new_project = project_of("New", 2);
  std::string old_text;
  std::string old_records;
};

// A SAVE that stops after any number of changes to files, as when the builder is killed there,
// leaves files that OPEN brings back as one whole project: the old one until the new project file
// has been written whole under its staging name, the new one from then on. Nothing is left beside
// the pair.
TEST_F(SaveOverTest, StoppedAnywhereItOpensAsTheOldProjectOrTheNew) {
  const std::vector<std::string> steps = changes_of_save();
  const std::ptrdiff_t new_whole = position(steps, "write " + name + ".corvane-new");
  ASSERT_LT(new_whole, std::ssize(steps));
  for (std::ptrdiff_t stop = 0; stop < std::ssize(steps); ++stop) {
    save_stopped_after(stop);
    load(name);
    expect_loaded(stop > new_whole ? new_project : old_project, name, "stopped before " + steps[stop]);
    EXPECT_EQ(names_in("c:\\PROJ"), (std::vector<std::string>{"p.kst", "p.kst.dat"})) << steps[stop];
  }
}

// A SAVE whose new project file cannot be renamed into place says so and leaves the old project,
// which OPEN brings back whole. Stopped while it undoes its steps, it leaves the new project whole
// until it has deleted the new project file's copy, and the old one from then on.
TEST_F(SaveOverTest, AProjectFileThatCannotBeRenamedKeepsTheOldProject) {
  fs.deny_renames_to("\\p.kst");
  const std::vector<std::string> steps = changes_of_save();
  expect_message("Unable to save c:\\PROJ\\p.kst\r\nPermission denied", Buttons::Ok | Icon::Critical, "Error");
  EXPECT_EQ(names_in("c:\\PROJ"), (std::vector<std::string>{"p.kst", "p.kst.dat"}));
  fs.deny_renames_to("");
  load(name);
  expect_loaded(old_project, name, "after the failed save");
  const std::ptrdiff_t new_whole = position(steps, "write " + name + ".corvane-new");
  const std::ptrdiff_t new_dropped = position(steps, "delete " + name + ".corvane-new");
  ASSERT_LT(new_dropped, std::ssize(steps));
  for (std::ptrdiff_t stop = new_whole + 1; stop < std::ssize(steps); ++stop) {
    fs.deny_renames_to("\\p.kst");
    save_stopped_after(stop);
    fs.deny_renames_to("");
    load(name);
    expect_loaded(stop > new_dropped ? old_project : new_project, name, "stopped before " + steps[stop]);
  }
}

// The files of the project folder by name, to put a state back.
using FolderState = std::map<std::string, std::string>;

// SAVE and OPEN's settling with a lookup that fails (a disk error) at any point, alone or followed
// by a failing rename: a failed lookup never reads as "nothing there", so the old project or the
// new one stays whole, and a SAVE that reports success leaves the new one.
class FailedLookupTest : public SaveOverTest {
 protected:
  FolderState state() {
    FolderState files;
    for (const std::string& file : names_in("c:\\PROJ")) files[file] = drives.contents("c:\\PROJ\\" + file);
    return files;
  }
  void put_back(const FolderState& files) {
    std::filesystem::remove_all(drives.host("c:\\PROJ"));
    std::filesystem::create_directory(drives.host("c:\\PROJ"));
    for (const auto& [file, bytes] : files) drives.put("c:\\PROJ\\" + file, bytes);
  }
  // The queries and renames that `step` makes on a clean run.
  std::pair<std::size_t, std::size_t> calls_of(const std::function<void()>& step) {
    const std::size_t queries = fs.queries();
    const std::size_t renames = fs.renames();
    step();
    return {fs.queries() - queries, fs.renames() - renames};
  }
  // After a failed step, a clean OPEN brings back `expected` whole and leaves only the pair.
  void expect_opens_as(const Project& expected, const std::string& why) {
    load(name);
    expect_loaded(expected, name, why);
    EXPECT_EQ(names_in("c:\\PROJ"), (std::vector<std::string>{"p.kst", "p.kst.dat"})) << why;
  }
  // Whether the last load brought back the new project.
  bool loaded_new() const { return loaded.rec_count == new_project.rec_count; }
};

TEST_F(FailedLookupTest, SaveKeepsAWholeProjectWhateverLookupFails) {
  const FolderState old_state = state();
  const auto [queries, renames] = calls_of([this] { save(name); });
  ASSERT_GT(queries, 3u);
  for (std::size_t query = 0; query < queries; ++query) {
    for (std::size_t rename = 0; rename <= renames; ++rename) {  // `renames`: no rename fails
      const std::string why = "query " + std::to_string(query) + ", rename " + std::to_string(rename);
      put_back(old_state);
      fs.fail_query(query);
      if (rename < renames) fs.fail_rename(rename);
      const bool saved = save(name);
      fs.heal();
      load(name);
      const bool is_new = loaded_new();
      EXPECT_TRUE(is_new || !saved) << why;
      expect_opens_as(is_new ? new_project : old_project, why);
    }
  }
}

// Every state a stopped SAVE can leave, settled by an OPEN whose lookup fails at any point, alone
// or with a failing rename: the OPEN reports the error or opens, and the next OPEN brings back
// the project that a settling without failures brings back.
TEST_F(FailedLookupTest, SettlingStopsOnAFailedLookupAndSettlesLater) {
  const std::vector<std::string> steps = changes_of_save();
  const std::ptrdiff_t new_whole = position(steps, "write " + name + ".corvane-new");
  for (std::ptrdiff_t stop = 0; stop < std::ssize(steps); ++stop) {
    save_stopped_after(stop);
    const FolderState stopped = state();
    const Project& expected = stop > new_whole ? new_project : old_project;
    const auto [queries, renames] = calls_of([this] { load(name); });
    for (std::size_t query = 0; query < queries; ++query) {
      for (std::size_t rename = 0; rename <= renames; ++rename) {
        const std::string why = "stopped before " + steps[stop] + ", query " + std::to_string(query) +
                                ", rename " + std::to_string(rename);
        put_back(stopped);
        fs.fail_query(query);
        if (rename < renames) fs.fail_rename(rename);
        load(name);
        fs.heal();
        expect_opens_as(expected, why);
      }
    }
  }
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
