/*
 * Tests the build that turns a project's applications into either a disc image or a filled pen
 * drive. A disc build stages the medium in a folder, runs a scripted external tool there and
 * writes a CUE sheet; a pen build writes straight onto the pen root. Each test runs on the
 * BuildFixture's fake drives, file-system fault injector, process runner, message boxes and
 * window. It arranges files and failures, calls build, and compares host trees, started processes,
 * shown messages and window events. Looping tests call reset between cases, since the fixture's
 * state carries over from one build to the next.
 */
#include "core/medium_build.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

#include "build_fixture.h"
#include "core/disc_script.h"
#include "fake_controls.h"

namespace corvane {
namespace {

using testing::append;
using testing::BuildFixture;
using testing::make_app;
using testing::pattern;
using testing::read_tree;
using testing::Tree;

// The yes/no question a disc build asks before it runs the tool: on No the tool is never started.
// kComponent is the second box that follows a missing tool component.
const std::string kQuestion = "ALL FILE IS READY. Do you want to make .CUE + .BIN image file?";
const std::string kComponent = "Unable to find component of Corvane.\r\nPlease reinstall Corvane pc.";
// The exact sheet expected beside the image: CRLF line endings, one MODE2/2352 track that refers
// to corvane.bin by name.
const std::string kCue = "FILE \"corvane.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n";

// Takes a by value, so the caller's tree is left alone. insert does not replace keys that are
// already there, so where both trees hold a path, a's bytes win. This is why the expected pen in
// the pen build test lists the application files first: they override the stale SNAKE/DATA.BIN in
// before.
Tree merged(Tree a, const Tree& b) {
  a.insert(b.begin(), b.end());
  return a;
}

class MediumBuildTest : public BuildFixture {
 protected:
  // Lets the scripted tool keep the staging folder as it finds it and write an image.
  void tool_makes_image() {
    // The snapshot has to be taken inside the tool run, because the build deletes the staging
    // folder after the tool returns. Writing corvane.bin and returning 0 is what lets the build go
    // on to the CUE sheet and the success box.
    processes.run = [this](const ProcessCommand&) {
      staged = read_tree(drives.host("C:\\CORVANE\\tmpdir"));
      drives.put("C:\\CORVANE\\corvane.bin", "image");
      return ExitStatus(0);
    };
  }
  // Empties the pen and the program folder's results and forgets earlier answers.
  void reset() {
    // Loop cases share one fixture, so the pen, the staging folder, the earlier results, the
    // injected write faults, the tool script and the shown boxes and queued answers all go back to
    // a fresh state here.
    std::filesystem::remove_all(drives.e_root());
    std::filesystem::create_directories(drives.e_root());
    for (const char* name : {"tmpdir", "corvane.bin", "corvane.cue"})
      std::filesystem::remove_all(drives.host("C:\\CORVANE\\" + std::string(name)));
    fs.fill_after("", 0);
    fs.deny_renames_to("");
    processes.run = nullptr;
    messages.clear();
  }
  bool staging_exists() const { return drives.exists("C:\\CORVANE\\tmpdir"); }
  // The names in the program folder.
  std::set<std::string> program_folder() const {
    // Lists only the top level of the program folder, not what is inside it. That is enough to
    // catch a leftover temporary sheet, a partial image or a staging folder.
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(drives.host("C:\\CORVANE")))
      names.insert(item.path().filename().string());
    return names;
  }
  // Used by failing cases, which must end without either success box ever having been shown.
  void expect_no_success_message() const {
    for (const std::string& text : message_texts()) {
      EXPECT_NE(text, "ISO CREATED");
      EXPECT_NE(text, "PEN CREATED");
    }
  }

  // Filled only when a tool made by tool_makes_image runs. Otherwise it keeps whatever an earlier
  // run of the same test captured.
  Tree staged;
};

TEST_F(MediumBuildTest, DiscBuildStagesTheMediumRunsTheToolAndWritesTheCueSheet) {
  // This leftover must not appear in the snapshot compared below, which shows that the staging
  // folder is emptied before it is filled.
  drives.put("C:\\CORVANE\\tmpdir\\old\\left.txt", "left over from an interrupted build");
  tool_makes_image();
  messages.add_answer(Answer::Yes);
  build();

  // The tool runs once, with the staging folder as its working directory. Its output path
  // ..\corvane.bin therefore lands in the program folder.
  ASSERT_EQ(processes.started().size(), 1u);
  EXPECT_EQ(processes.started()[0],
            (ProcessCommand{"C:\\CORVANE\\tool\\cd-tool",
                            "cd-tool -b -f iso-template.bin -o ..\\corvane.bin -e main() corvane.lua",
                            "C:\\CORVANE\\tmpdir"}));
  const std::string script = disc_script_text(disc_file_list(small_project()));
  // The staging folder holds exactly the tool's files, the application files and the generated
  // script. Where tool and application paths coincide, the tool's bytes are expected.
  EXPECT_EQ(staged, merged(merged(tool, application_files()), {{"corvane.lua", script}}));
  // Indent that starts each file entry. The search below shows that the SNAKE entries come out
  // sorted by upper-cased name: DATA.BIN, LEVEL1.DAT ('1' sorts before 'S'), LEVELS.ELF,
  // README.TXT, SNAKE.ELF. The window events below show the files being copied in project order
  // instead (snake.elf first).
  const std::string file = "                   { \"";
  EXPECT_NE(script.find("            { \"SNAKE\",         DIRECTORY,\r\n                {\r\n" + file +
                        "DATA.BIN\",   PLAIN_FILE,  \"SNAKE\\\\DATA.BIN\" },\r\n" + file +
                        "LEVEL1.DAT\",   PLAIN_FILE,  \"SNAKE\\\\LEVEL1.DAT\" },\r\n" + file +
                        "LEVELS.ELF\",   PLAIN_FILE,  \"SNAKE\\\\LEVELS.ELF\" },\r\n" + file +
                        "README.TXT\",   PLAIN_FILE,  \"SNAKE\\\\README.TXT\" },\r\n" + file +
                        "SNAKE.ELF\",   PLAIN_FILE,  \"SNAKE\\\\SNAKE.ELF\" },\r\n"
                        "                }\r\n                },\r\n                }\r\n"),
            std::string::npos);

  // After a successful disc build only corvane.bin and the sheet remain; the staging folder is
  // removed.
  EXPECT_FALSE(staging_exists());
  EXPECT_EQ(drives.contents("C:\\CORVANE\\corvane.cue"), kCue);
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text, kQuestion);
  EXPECT_EQ(messages.shown()[0].style, Buttons::YesNo | Icon::None);
  EXPECT_EQ(messages.shown()[1].text, "ISO CREATED");
  EXPECT_EQ(messages.shown()[1].style, Buttons::Ok | Icon::None);
  for (const Message& message : messages.shown()) EXPECT_EQ(message.title, "CORVANE 1.0");

  // Each copied file gives a currentfile event and a repaint, in project order. "list 5" is sent
  // once all five have been copied, before the image step starts.
  EXPECT_EQ(window.events, (std::vector<std::string>{
                               "repaint", "tempdir C:\\CORVANE\\tmpdir", "info MAKING DUMMY FILE...PLEASE WAIT",
                               "currentfile 0.00", "repaint", "info MAKING DIRECTORY STRUCTURE...PLEASE WAIT",
                               "currentfile Snake\\snake.elf", "repaint", "currentfile Snake\\Data.bin", "repaint",
                               "currentfile Snake\\readme.txt", "repaint", "currentfile Snake\\levels.elf", "repaint",
                               "currentfile Snake\\Level1.dat", "repaint", "list 5",
                               "info MAKING BIN IMAGE FILE...PLEASE WAIT", "repaint"}));
  // Each list row is 512 characters wide with the file name at column 256. The first row holds
  // Data.bin, not snake.elf, so the list order differs from the copy order.
  ASSERT_EQ(window.file_list.size(), 5u);
  EXPECT_EQ(window.file_list[0].size(), 512u);
  EXPECT_EQ(window.file_list[0].substr(256, 8), "Data.bin");
  EXPECT_EQ(window.progress.back(), 100);
  EXPECT_GE(window.pumps, 5);
}

TEST_F(MediumBuildTest, PenBuildFillsThePenRootAndLeavesEverythingElse) {
  // "<folder>" marks a directory entry in a Tree. Only the files are put, and their parent folders
  // are created with them.
  const Tree before = {{"notes.txt", "mine"},
                       {"keep", "<folder>"},
                       {"keep/photo.jpg", pattern(5000, 9)},
                       {"SNAKE", "<folder>"},
                       {"SNAKE/OLD.BIN", "older version"},
                       {"SNAKE/DATA.BIN", pattern(9000, 8)},
                       {"INSTALL.DAT", "* an older script\r\n"}};
  for (const auto& [name, bytes] : before)
    if (bytes != "<folder>") drives.put("e:\\" + name, bytes);
  // Even a pen build removes this leftover staging folder, as checked below.
  drives.put("C:\\CORVANE\\tmpdir\\stale.txt", "from an earlier disc build");
  build(kMakePen);

  EXPECT_EQ(read_tree(drives.e_root()),
            merged(merged(application_files(), {{"corvane.elf", tool.at("corvane.elf")}}), before));
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  EXPECT_TRUE(processes.started().empty());
  EXPECT_FALSE(staging_exists());
  // A pen build reports the pen root itself as its working folder, since it stages nothing.
  EXPECT_EQ(window.events.at(1), "tempdir e:\\");
}

// "Games" and "games" both become GAMES on the pen, so both applications' start files land in one
// folder instead of two. This differs from a clash of two files at one path, which is refused.
TEST_F(MediumBuildTest, PenBuildFoldersDifferingInCaseFillOneFolder) {
  Project project;
  testing::append(project, testing::make_app("Upper", "Games"));
  app_rec lower = testing::make_app("Lower", "games");
  lower.elffile.store("other.elf");
  testing::append(project, lower);
  drives.put("c:\\HOMEBREW\\Games\\Games.elf", "upper");
  drives.put("c:\\HOMEBREW\\games\\other.elf", "lower");
  project.make_mode = kMakePen;
  project.pen_drive = "e:";
  build(project);
  Tree pen = read_tree(drives.e_root());
  // Only the application folder matters here, so the build's own script and program file are
  // dropped before comparing.
  pen.erase("INSTALL.DAT");
  pen.erase("corvane.elf");
  EXPECT_EQ(pen, (Tree{{"GAMES", "<folder>"}, {"GAMES/GAMES.ELF", "upper"}, {"GAMES/OTHER.ELF", "lower"}}));
}

// An application of the given source folder, folder name, start file and files to copy.
app_rec application(const std::string& fullpath, const std::string& folder, const std::string& elffile,
                    const std::vector<std::string>& files = {}) {
  // Starts from make_app's defaults and replaces only the source folder and the start file. This
  // lets cases place sources under different roots.
  app_rec entry = testing::make_app(folder, folder, files);
  entry.fullpath.store(fullpath);
  entry.elffile.store(elffile);
  return entry;
}

// Sets the pen drive for every project, so the same entries can be built in either mode. The
// caller sets make_mode.
Project project_of(const std::vector<app_rec>& entries) {
  Project project;
  for (const app_rec& entry : entries) testing::append(project, entry);
  project.pen_drive = "e:";
  return project;
}

// Two different files, or a file and a folder, that the medium's upper-cased names would put at
// one path: MAKE BIN and MAKE PEN refuse them by their sources before they touch anything.
TEST_F(MediumBuildTest, TwoThingsAtOneMediumPathAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::vector<app_rec> entries;
    std::string message;
  };
  const std::string both = "\r\ncannot both be written: on the medium both would be ";
  const Case cases[] = {
      {"names differing in case", {application("c:\\HB\\", "Notes", "notes.elf", {"a.txt", "A.TXT"})},
       "The file \"c:\\HB\\Notes\\a.txt\"\r\nand the file \"c:\\HB\\Notes\\A.TXT\"" + both + "NOTES\\A.TXT."},
      {"start files of two applications sharing a folder",
       {application("c:\\ONE\\", "Mix", "mix.elf"), application("c:\\TWO\\", "Mix", "mix.elf")},
       "The file \"c:\\ONE\\Mix\\mix.elf\"\r\nand the file \"c:\\TWO\\Mix\\mix.elf\"" + both + "MIX\\MIX.ELF."},
      {"a file to copy on another application's start file",
       {application("c:\\ONE\\", "Mix", "mix.elf"), application("c:\\TWO\\", "MIX", "two.elf", {"MIX.ELF"})},
       "The file \"c:\\ONE\\Mix\\mix.elf\"\r\nand the file \"c:\\TWO\\MIX\\MIX.ELF\"" + both + "MIX\\MIX.ELF."},
      {"a file in the medium root on the build's own", {application("c:\\", "", "Corvane.elf")},
       "The file \"c:\\\\Corvane.elf\"\r\nand the build's own file \"corvane.elf\"" + both + "CORVANE.ELF."},
      {"a folder on the build's own file", {application("c:\\HB\\", "Install.dat", "run.elf")},
       "The folder \"c:\\HB\\Install.dat\"\r\nand the build's own file \"INSTALL.DAT\"" + both + "INSTALL.DAT."},
      {"a file in the medium root on a folder",
       {application("c:\\", "", "boot.elf", {"mix"}), application("c:\\ONE\\", "Mix", "mix.elf")},
       "The file \"c:\\\\mix\"\r\nand the folder \"c:\\ONE\\Mix\"" + both + "MIX."},
  };
  for (const Case& c : cases) {
    // Every case is checked in both modes, because both modes must refuse before touching either
    // drive.
    for (const MakeMode mode : {kMakeDisc, kMakePen}) {
      reset();
      Project project = project_of(c.entries);
      project.make_mode = mode;
      for (const app_rec& entry : c.entries) {
        // Every source exists, so the refusal comes from the clash and not from a missing file.
        drives.put(start_file_path(entry), "start file of " + entry.fullpath.trimmed());
        for (int k = 0; k < file_count(entry); ++k) drives.put(copy_file_path(entry, k), entry.files[k].trimmed());
      }
      // These leftovers would be removed or overwritten by any build that got past its checks, so
      // the unchanged trees below prove that nothing was written.
      drives.put("C:\\CORVANE\\tmpdir\\left.txt", "left over from an earlier build");
      drives.put("e:\\INSTALL.DAT", "* an earlier script\r\n");
      const Tree c_before = read_tree(drives.c_root());
      const Tree e_before = read_tree(drives.e_root());
      build(project);
      const std::string what = std::string(c.what) + (mode == kMakePen ? " on a pen" : " on a disc");
      ASSERT_EQ(messages.shown().size(), 1u) << what;
      EXPECT_EQ(messages.shown()[0].text, c.message) << what;
      EXPECT_EQ(messages.shown()[0].style, Buttons::Ok | Icon::Critical) << what;
      EXPECT_EQ(messages.shown()[0].title, "Error") << what;
      EXPECT_TRUE(processes.started().empty()) << what;
      // No window events at all: the refusal happens before the progress display is even set up.
      EXPECT_TRUE(window.events.empty()) << what;
      EXPECT_EQ(read_tree(drives.c_root()), c_before) << what;
      EXPECT_EQ(read_tree(drives.e_root()), e_before) << what;
    }
  }
}

// One file chosen twice, whether by one entry twice, as start file and file to copy, or under a
// second name that leads to it, goes onto the medium once, beside the files of another
// application that shares its folder.
TEST_F(MediumBuildTest, OneFileChosenTwiceBuildsAsOnce) {
  // The symbolic link MIX.ELF leads to mix.elf. Together with mix listing mix.elf and MIX.ELF as
  // files to copy, and mix appearing twice in the project, the same file is chosen several ways.
  // The second application's folder "MIX" shares the medium folder MIX, and none of this counts as
  // a clash.
  drives.put("c:\\ONE\\Mix\\mix.elf", "first application");
  drives.put("c:\\ONE\\Mix\\data.bin", "data");
  drives.put("c:\\TWO\\MIX\\two.elf", "second application");
  std::filesystem::create_symlink("mix.elf", drives.host("c:\\ONE\\Mix\\MIX.ELF"));
  const app_rec mix = application("c:\\ONE\\", "Mix", "mix.elf", {"data.bin", "mix.elf", "MIX.ELF"});
  Project project = project_of({mix, application("c:\\TWO\\", "MIX", "two.elf"), mix});
  const Tree on_medium = {{"MIX", "<folder>"},
                          {"MIX/MIX.ELF", "first application"},
                          {"MIX/DATA.BIN", "data"},
                          {"MIX/TWO.ELF", "second application"}};
  for (const MakeMode mode : {kMakeDisc, kMakePen}) {
    reset();
    tool_makes_image();
    messages.add_answer(Answer::Yes);
    project.make_mode = mode;
    build(project);
    EXPECT_EQ(message_texts().back(), mode == kMakePen ? "PEN CREATED" : "ISO CREATED");
    Tree medium = mode == kMakePen ? read_tree(drives.e_root()) : staged;
    // Keeps only the MIX folder. Its contents are the same on a pen and in the disc staging
    // snapshot.
    std::erase_if(medium, [](const auto& item) { return !item.first.starts_with("MIX"); });
    EXPECT_EQ(medium, on_medium) << (mode == kMakePen ? "pen" : "disc");
  }
}

// The first applications are copied before Pong's missing start file stops the build. The pen
// therefore keeps their files, and the script stays empty.
TEST_F(MediumBuildTest, PenBuildStopsAtAMissingStartFileOfTheThirdApplication) {
  Project project = small_project();
  testing::append(project, testing::make_app("Pong", "Pong", {"pong.dat"}));
  project.make_mode = kMakePen;
  project.pen_drive = "e:";
  build(project);

  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, "Unable to find c:\\HOMEBREW\\Pong\\Pong.elf\r\nPlease check your Project file and dir.");
  EXPECT_EQ(messages.shown()[0].style, Buttons::Ok | Icon::Critical);
  Tree expected = application_files();
  // The install script is left empty because the build stopped before writing it.
  expected["INSTALL.DAT"] = "";
  expected["corvane.elf"] = tool.at("corvane.elf");
  expected["PONG"] = "<folder>";  // made before its start file was looked for
  EXPECT_EQ(read_tree(drives.e_root()), expected);
}

// A missing template is reported twice: first its path, then the reinstall box. The build stops
// before staging or running the tool.
TEST_F(MediumBuildTest, DiscBuildWithoutTheTemplateReportsTheComponentAndLeavesNoStaging) {
  std::filesystem::remove(drives.host("C:\\CORVANE\\tool\\iso-template.bin"));
  build();
  EXPECT_EQ(message_texts(), (std::vector<std::string>{"Unable to find C:\\CORVANE\\tool\\iso-template.bin\r\n"
                                                       "Please check your Project file and dir.",
                                                       kComponent}));
  EXPECT_EQ(messages.shown()[1].style, Buttons::Ok | Icon::Critical);
  EXPECT_FALSE(staging_exists());
  EXPECT_TRUE(processes.started().empty());
}

// Declining happens after staging. The staging folder still goes away, and the earlier image and
// sheet must be left as they were.
TEST_F(MediumBuildTest, NoToTheQuestionLeavesNoImageNoStagingAndTheEarlierResults) {
  drives.put("C:\\CORVANE\\corvane.bin", "earlier image");
  drives.put("C:\\CORVANE\\corvane.cue", "earlier sheet");
  messages.add_answer(Answer::No);
  build();
  EXPECT_EQ(message_texts(), std::vector<std::string>{kQuestion});
  EXPECT_TRUE(processes.started().empty());
  EXPECT_FALSE(staging_exists());
  EXPECT_EQ(drives.contents("C:\\CORVANE\\corvane.bin"), "earlier image");
  EXPECT_EQ(drives.contents("C:\\CORVANE\\corvane.cue"), "earlier sheet");
}

// The tool's own first error line stands under the cause: at most 200 characters of it, with
// control characters and stray bytes shown as "?".
TEST_F(MediumBuildTest, AFailedToolIsReportedAndGivesNoCueSheet) {
  struct Case {
    ProcessEnd end;
    std::string cause;
  };
  // ProcessEnd holds an optional exit code and an optional error line from the tool. No exit code
  // means it could not start or did not end normally. Exit 0 without corvane.bin, which this
  // script never writes, counts as no image.
  const std::string code1 = "The disc-image tool ended with error code 1.";
  const std::string cannot_open = "cd-tool: cannot open input '\xC3\x84PP\\APP.ELF': No such file or directory";
  const Case cases[] = {
      {{1}, code1},
      {{std::nullopt}, "The disc-image tool could not be started or did not end normally."},
      {{0}, "The disc-image tool wrote no image."},
      {{1, cannot_open}, code1 + "\r\n" + cannot_open},
      {{std::nullopt, "x"}, "The disc-image tool could not be started or did not end normally.\r\nx"},
      {{1, "a\tb\x1B[1m\x7F\xC2\x85\xFF\xC3 \xE2\x82\xAC"}, code1 + "\r\na?b?[1m???? \xE2\x82\xAC"},
      {{1, std::string(199, 'x') + "\xC3\xA9\xC3\xA9"}, code1 + "\r\n" + std::string(199, 'x') + "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    messages.clear();
    // No reset between cases: each case must itself leave no sheet and no staging behind.
    processes.run = [&c](const ProcessCommand&) { return c.end; };
    build();
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{kQuestion, "Unable to make C:\\CORVANE\\corvane.bin\r\n" + c.cause}));
    EXPECT_EQ(messages.shown().back().style, Buttons::Ok | Icon::Critical);
    EXPECT_FALSE(drives.exists("C:\\CORVANE\\corvane.cue"));
    EXPECT_FALSE(staging_exists());
  }
}

// The application's folder on the pen itself (e:\\DEMO): each file is its own source. Whatever
// lookup of the build fails, with a disk error or a denied access, its files keep their bytes.
TEST_F(MediumBuildTest, APenBuildFromThePensOwnFolderKeepsItsFilesWhateverLookupFails) {
  Project project;
  app_rec demo = make_app("Demo", "DEMO", {"DATA.BIN"});
  demo.fullpath.store("e:\\");
  demo.elffile.store("DEMO.ELF");
  append(project, demo);
  project.make_mode = kMakePen;
  project.pen_drive = "e:";
  const Tree own = {{"DEMO", "<folder>"}, {"DEMO/DEMO.ELF", pattern(3000, 1)}, {"DEMO/DATA.BIN", pattern(2000, 2)}};
  const auto put_own = [&] {
    reset();
    for (const auto& [name, bytes] : own)
      if (bytes != "<folder>") drives.put("e:\\" + name, bytes);
  };
  put_own();
  // A clean build counts its file-system lookups. Each lookup index is then failed in turn, with a
  // disk error and then with a denied access, so every lookup's failure path is covered.
  const std::size_t before = fs.queries();
  build(project);
  ASSERT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  const std::size_t queries = fs.queries() - before;
  for (const FileError& error : {FileError{57, "Device I/O error"}, FileError{70, "Permission denied"}}) {
    for (std::size_t query = 0; query < queries; ++query) {
      put_own();
      fs.fail_query(query, error);
      build(project);
      // heal clears the fault so the pen can be read back as it really is.
      fs.heal();
      Tree pen = read_tree(drives.e_root());
      // Bytes must survive whether the build went on or stopped. Either way some box must have
      // been shown.
      for (const auto& [name, bytes] : own) EXPECT_EQ(pen[name], bytes) << query << " " << name;
      EXPECT_FALSE(message_texts().empty()) << query;
    }
  }
}

// The CUE sheet is written as a new file and renamed into place: a build stopped at any step of
// it, as by a kill, leaves the earlier sheet or the new one whole, and the next build leaves no
// copy of it behind.
TEST_F(MediumBuildTest, ABuildStoppedAtAnyStepOfTheCueSheetLeavesAWholeSheet) {
  bool ran_through = false;
  // stop grows by one until a build gets through with the success box and no staging folder left.
  // Every step of writing and renaming the sheet is therefore cut once.
  for (std::size_t stop = 0; !ran_through; ++stop) {
    reset();
    drives.put("C:\\CORVANE\\corvane.cue", "earlier sheet");
    processes.run = [this, stop](const ProcessCommand&) {
      drives.put("C:\\CORVANE\\corvane.bin", "image");
      // Counting starts only once the tool has made the image, so the cuts fall on the sheet and
      // the cleanup after it.
      fs.stop_after(stop);
      return ExitStatus(0);
    };
    messages.add_answer(Answer::Yes);
    build();
    fs.go_on();
    const std::string what = "stopped after " + std::to_string(stop) + " changes";
    const std::vector<std::string> texts = message_texts();
    const bool created = std::find(texts.begin(), texts.end(), "ISO CREATED") != texts.end();
    ran_through = created && !staging_exists();
    if (!created) {
      // A stopped build shows the question first and then the write error for the sheet.
      EXPECT_TRUE(texts.at(1).starts_with("Unable to write file C:\\CORVANE\\corvane.cue\r\n")) << what;
    }
    EXPECT_EQ(drives.contents("C:\\CORVANE\\corvane.cue"), created ? kCue : "earlier sheet") << what;
    const std::string sheet = drives.contents("C:\\CORVANE\\corvane.cue");

    // A second build, declined, must finish the cleanup: only the image, the sheet and the tool
    // folder remain. Its sheet is still either the one left by the cut build or the whole new one.
    messages.clear();
    messages.add_answer(Answer::No);
    build();
    EXPECT_EQ(message_texts(), std::vector<std::string>{kQuestion}) << what;
    EXPECT_EQ(program_folder(), (std::set<std::string>{"corvane.bin", "corvane.cue", "tool"})) << what;
    const std::string settled = drives.contents("C:\\CORVANE\\corvane.cue");
    EXPECT_TRUE(settled == sheet || settled == kCue) << what;
  }
}

// A CUE sheet that cannot be written whole leaves the earlier one as it was and no copy beside it,
// and says why in the box of a file that cannot be written.
TEST_F(MediumBuildTest, ACueSheetThatCannotBeWrittenLeavesTheEarlierOne) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string cause;
  };
  // The sheet is first written to corvane.cue.corvane-new. The cases allow no room for it, one
  // byte less than the whole sheet, or a denied rename over corvane.cue. Each must leave the
  // earlier sheet and no temporary file.
  const Case cases[] = {
      {"no room at all", [this] { fs.fill_after("corvane.cue.corvane-new", 0); }, "Disk full"},
      {"room for part", [this] { fs.fill_after("corvane.cue.corvane-new", kCue.size() - 1); }, "Disk full"},
      {"no rename into place", [this] { fs.deny_renames_to("\\corvane.cue"); }, "Permission denied"},
  };
  for (const Case& c : cases) {
    reset();
    drives.put("C:\\CORVANE\\corvane.cue", "earlier sheet");
    tool_makes_image();
    c.arrange();
    messages.add_answer(Answer::Yes);
    build();
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{kQuestion, "Unable to write file C:\\CORVANE\\corvane.cue\r\n" + c.cause}))
        << c.what;
    EXPECT_EQ(messages.shown().back().style, Buttons::Ok | Icon::Critical) << c.what;
    EXPECT_EQ(drives.contents("C:\\CORVANE\\corvane.cue"), "earlier sheet") << c.what;
    EXPECT_EQ(program_folder(), (std::set<std::string>{"corvane.bin", "corvane.cue", "tool"})) << c.what;
  }
}

// The image tool writes its image as "." + "corvane.bin." + six letters or digits and renames it
// when done; a tool stopped part way leaves that file. A disc build removes such files, whatever
// the answer to its question, and nothing else: not a name that only looks like one, nor a folder
// or a link of that name, nor what a link leads to.
TEST_F(MediumBuildTest, ADiscBuildRemovesThePartialImagesOfAStoppedToolAndNothingElse) {
  namespace fs = std::filesystem;
  // Only these two match the pattern: a dot, "corvane.bin.", then exactly six ASCII letters or
  // digits.
  const std::vector<std::string> partial = {".corvane.bin.a1B2c3", ".corvane.bin.ZZZ999"};
  for (const std::string& name : partial) drives.put("C:\\CORVANE\\" + name, pattern(7000, 4));
  // Each misses by one rule: three or seven characters, no leading dot, '-' and '_', "cue", an
  // upper-case prefix, the image itself. ".corvane.bin.Abc1" plus é is six bytes, but é is not an
  // ASCII letter.
  for (const char* name : {".corvane.bin.ABC", ".corvane.bin.ABCde67", "corvane.bin.Abc123", ".corvane.bin.ab-12_",
                           ".corvane.cue.Abc123", ".CORVANE.BIN.Abc123", ".corvane.bin.Abc1\xC3\xA9", "corvane.bin"})
    drives.put("C:\\CORVANE\\" + std::string(name), "not a partial image");
  drives.put("C:\\CORVANE\\.corvane.bin.Fold3r\\inside.bin", "in a folder");
  drives.put("c:\\elsewhere\\keep.bin", "what a link leads to");
  // A link to a file and a dangling link, both with matching names. Neither they nor their targets
  // may be removed.
  fs::create_symlink(drives.host("c:\\elsewhere\\keep.bin"), drives.host("C:\\CORVANE\\.corvane.bin.L1nk00"));
  fs::create_symlink(drives.host("c:\\elsewhere\\gone"), drives.host("C:\\CORVANE\\.corvane.bin.Gone00"));
  // A named pipe with a matching name must also stay, since it is not a regular file.
  ASSERT_EQ(::mkfifo(drives.host("C:\\CORVANE\\.corvane.bin.Pipe00").c_str(), 0600), 0);
  std::set<std::string> kept = program_folder();
  for (const std::string& name : partial) kept.erase(name);
  const Tree elsewhere = read_tree(drives.host("c:\\elsewhere"));

  // Answering No shows that the removal happens before the question, not only when an image is
  // made.
  messages.add_answer(Answer::No);
  build();
  EXPECT_EQ(message_texts(), std::vector<std::string>{kQuestion});
  EXPECT_EQ(program_folder(), kept);
  EXPECT_EQ(read_tree(drives.host("c:\\elsewhere")), elsewhere);
  EXPECT_EQ(drives.contents("C:\\CORVANE\\.corvane.bin.Fold3r\\inside.bin"), "in a folder");
}

// A program folder that cannot be listed, or a partial image that cannot be deleted, does not stop
// the build: what cannot be removed stays for a later build.
TEST_F(MediumBuildTest, PartialImagesThatCannotBeRemovedStayAndTheBuildGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::set<std::string> left;
  };
  const Case cases[] = {
      {"folder not listed", [this] { fs.fail_listings("\\CORVANE", 0); }, {".corvane.bin.a1B2c3", ".corvane.bin.b2C3d4"}},
      {"file not deleted", [this] { fs.deny_deletes(".corvane.bin.a1B2c3"); }, {".corvane.bin.a1B2c3"}},
  };
  for (const Case& c : cases) {
    reset();
    for (const char* name : {".corvane.bin.a1B2c3", ".corvane.bin.b2C3d4"})
      drives.put("C:\\CORVANE\\" + std::string(name), "part");
    c.arrange();
    tool_makes_image();
    messages.add_answer(Answer::Yes);
    build();
    // Faults are cleared before program_folder lists the folder, or the failed listing would hit
    // the test too.
    fs.fail_listings("", 0);
    fs.deny_deletes("");
    EXPECT_EQ(message_texts(), (std::vector<std::string>{kQuestion, "ISO CREATED"})) << c.what;
    std::set<std::string> expected = c.left;
    expected.insert({"corvane.bin", "corvane.cue", "tool"});
    EXPECT_EQ(program_folder(), expected) << c.what;
  }
}

TEST_F(MediumBuildTest, AFolderOrFileThatCannotBeMadeEndsTheBuildWithItsMessage) {
  struct Case {
    const char* what;
    MakeMode mode;
    std::function<void()> arrange;
    std::string message;
  };
  const Case cases[] = {
      {"staging folder", kMakeDisc, [this] { drives.put("C:\\CORVANE\\tmpdir", "a file in the way"); },
       "Unable to create folder C:\\CORVANE\\tmpdir\r\nFile already exists"},
      {"application folder", kMakePen, [this] { drives.put("e:\\SNAKE", "a file in the way"); },
       "Unable to create folder e:\\SNAKE\r\nFile already exists"},
      {"INSTALL.DAT", kMakePen, [this] { std::filesystem::create_directories(drives.host("e:\\INSTALL.DAT")); },
       "Unable to create file e:\\INSTALL.DAT\r\nPath/File access error"},
      {"full pen", kMakePen, [this] { fs.fill_after("INSTALL.DAT", 10); },
       "Unable to write file e:\\INSTALL.DAT\r\nDisk full"},
      {"disc script", kMakeDisc, [this] { fs.fill_after("corvane.lua", 10); },
       "Unable to write file C:\\CORVANE\\tmpdir\\corvane.lua\r\nDisk full"},
      {"CUE sheet", kMakeDisc,
       [this] {
         tool_makes_image();
         fs.fill_after("corvane.cue.corvane-new", 5);
       },
       "Unable to write file C:\\CORVANE\\corvane.cue\r\nDisk full"},
  };
  for (const Case& c : cases) {
    reset();
    c.arrange();
    build(c.mode);
    ASSERT_FALSE(messages.shown().empty()) << c.what;
    EXPECT_EQ(messages.shown().back().text, c.message) << c.what;
    EXPECT_EQ(messages.shown().back().style, Buttons::Ok | Icon::Critical) << c.what;
    expect_no_success_message();
    // Only the staging case keeps something at the staging path: the file put in its way, which
    // the build could not replace.
    EXPECT_EQ(staging_exists(), std::string(c.what) == "staging folder") << c.what;
    EXPECT_FALSE(drives.exists("C:\\CORVANE\\corvane.cue")) << c.what;
    // A pen keeps its install script empty: never a script cut short.
    if (std::filesystem::is_regular_file(drives.host("e:\\INSTALL.DAT"))) {
      EXPECT_EQ(drives.contents("e:\\INSTALL.DAT"), "") << c.what;
    }
  }
}

// Links that lead off the pen are never written through: the build stops with the message for what
// cannot be made. A staging folder that is a link is deleted as the link it is before the disc
// build makes its own.
TEST_F(MediumBuildTest, LinksOnThePenOrAsTheStagingFolderLeaveWhatTheyLeadTo) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    MakeMode mode;
    const char* link;
    bool to_folder;
    std::string message;
  };
  const Case cases[] = {
      {"application folder", kMakePen, "e:\\SNAKE", true, "Errore while copying!"},
      {"INSTALL.DAT", kMakePen, "e:\\INSTALL.DAT", false, "Unable to create file e:\\INSTALL.DAT\r\nPath/File access error"},
      {"staging folder", kMakeDisc, "C:\\CORVANE\\tmpdir", true, "ISO CREATED"},
  };
  for (const Case& c : cases) {
    reset();
    fs::remove_all(drives.host("c:\\elsewhere"));
    drives.put("c:\\elsewhere\\keep.txt", "k");
    const fs::path target = drives.host(c.to_folder ? "c:\\elsewhere" : "c:\\elsewhere\\keep.txt");
    // Directory links and file links are made with different calls; to_folder picks which.
    c.to_folder ? fs::create_directory_symlink(target, drives.host(c.link)) : fs::create_symlink(target, drives.host(c.link));
    tool_makes_image();
    build(c.mode);
    ASSERT_FALSE(messages.shown().empty()) << c.what;
    EXPECT_EQ(messages.shown().back().text, c.message) << c.what;
    // Whatever happened, nothing was written into, added to or removed from the folder the link
    // led to.
    EXPECT_EQ(read_tree(drives.host("c:\\elsewhere")), (Tree{{"keep.txt", "k"}})) << c.what;
    EXPECT_FALSE(staging_exists()) << c.what;
  }
}

// The staging folder as a link to a folder of the user's: whatever lookup or listing of a disc
// build fails, the folder it leads to keeps everything.
TEST_F(MediumBuildTest, AStagingLinkLeavesWhatItLeadsToWhateverLookupFails) {
  namespace host = std::filesystem;
  // Same lookup-failure sweep as for the pen's own folder, now with staging as a link to a user
  // folder. Removing staging must never remove through the link.
  const Tree scratch = {{"notes.txt", "n"}, {"work", "<folder>"}, {"work/draft.doc", "d"}};
  const auto link_staging = [&] {
    reset();
    host::remove_all(drives.host("c:\\SCRATCH"));
    drives.put("c:\\SCRATCH\\notes.txt", "n");
    drives.put("c:\\SCRATCH\\work\\draft.doc", "d");
    host::create_directory_symlink(drives.host("c:\\SCRATCH"), drives.host("C:\\CORVANE\\tmpdir"));
    tool_makes_image();
  };
  link_staging();
  const std::size_t before = fs.queries();
  build(kMakeDisc);
  ASSERT_EQ(message_texts(), (std::vector<std::string>{kQuestion, "ISO CREATED"}));
  const std::size_t queries = fs.queries() - before;
  for (const FileError& error : {FileError{57, "Device I/O error"}, FileError{70, "Permission denied"}}) {
    for (std::size_t query = 0; query < queries; ++query) {
      link_staging();
      fs.fail_query(query, error);
      build(kMakeDisc);
      fs.heal();
      EXPECT_EQ(read_tree(drives.host("c:\\SCRATCH")), scratch) << query;
    }
  }
}

// Links on the pen that stay on it keep their host meaning: the build writes through them, and
// they stay links.
TEST_F(MediumBuildTest, PenBuildWritesThroughLinksThatStayOnThePen) {
  namespace fs = std::filesystem;
  fs::create_directories(drives.host("e:\\apps\\snake"));
  fs::create_directories(drives.host("e:\\scripts"));
  // A relative link to a folder on the pen, and an absolute link to a file whose host path is
  // inside the pen root. Both stay on the pen, so the build may follow them.
  fs::create_directory_symlink("apps/snake", drives.host("e:\\SNAKE"));
  fs::create_symlink(drives.host("e:\\scripts\\INSTALL.DAT"), drives.host("e:\\INSTALL.DAT"));
  build(kMakePen);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  Tree in_snake;
  // Strips the six-character "SNAKE/" prefix, so the tree can be compared with the folder the link
  // leads to.
  for (const auto& [name, bytes] : application_files())
    if (name.starts_with("SNAKE/")) in_snake[name.substr(6)] = bytes;
  EXPECT_EQ(read_tree(drives.host("e:\\apps\\snake")), in_snake);
  EXPECT_EQ(drives.contents("e:\\scripts\\INSTALL.DAT"), small_install_script());
  EXPECT_TRUE(fs::is_symlink(drives.host("e:\\SNAKE")));
  EXPECT_TRUE(fs::is_symlink(drives.host("e:\\INSTALL.DAT")));
}

TEST_F(MediumBuildTest, NamesThatAreNotPlainNamesAreRefused) {
  // A parent reference, a path that climbs out, a slash inside a name and a drive-relative name.
  // Each is tried as the application folder and as the start file.
  const char* names[] = {"..", "..\\..\\evil", "sub/x", "c:x"};
  for (const char* name : names) {
    for (const bool as_folder : {true, false}) {
      messages.clear();
      Project project;
      // make_app's default names are valid; only the one field set below carries the bad name.
      app_rec entry = testing::make_app("Evil", "Snake");
      (as_folder ? entry.apppath : entry.elffile).store(name);
      testing::append(project, entry);
      build(project);
      EXPECT_EQ(messages.shown().back().text,
                "Invalid file or folder name: " + std::string(name) + "\r\nPlease check your Project file and dir.");
      EXPECT_TRUE(processes.started().empty());
      EXPECT_FALSE(staging_exists());
    }
  }
  // After the eight refused builds the program folder has the same number of entries as before, so
  // no staging folder, image or sheet was created.
  EXPECT_EQ(read_tree(drives.host("C:\\CORVANE")).size(), tool.size() + 1);
}

}  // namespace
}  // namespace corvane
