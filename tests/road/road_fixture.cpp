/*
 * Shared set-up for the road tests. Once per suite it makes a temporary drive holding a builder
 * folder, two test applications and a pen folder, then runs MAKE BIN and MAKE PEN on a three-row
 * project, so every test starts from a made image and pen. Every path helper depends on
 * builderDrive, so they work only between SetUpTestSuite and TearDownTestSuite. console runs the
 * console program headless with a timeline script, and shot and keep find and copy the frames it
 * saved.
 */
#include "road_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "core/build_window.h"
#include "core/medium_build.h"
#include "core/project.h"
#include "platform/drives.h"
#include "platform/host_file_system.h"
#include "platform/host_process_starter.h"
#include "platform/scripted_message_box.h"
#include "silent_build_window.h"

namespace road {

namespace {

// Made in SetUpTestSuite and deleted in TearDownTestSuite.
cdtool::testing::TempFolder* builderDrive = nullptr;

// "äpp", "äpp.elf" and "dätä.txt" as the builder keeps them (UTF-8); the build upper-cases them.
constexpr const char* kNamedFolder = "\xC3\xA4pp";
constexpr const char* kNamedStartFile = "\xC3\xA4pp.elf";
constexpr const char* kNamedData = "d\xC3\xA4t\xC3\xA4.txt";

fs::path driveC() { return builderDrive->path / "c"; }

// Row 0 is a separator, row 1 the test application with appFiles in its file slots, and row 2 the
// same program under non-ASCII names; rec_count must match the rows filled.
corvane::Project roadProject() {
  corvane::Project project;
  project.rec[0].title.store(corvane::separator_title("Tests"));
  project.rec[0].description.store("Programs that check the road");
  corvane::app_rec& app = project.rec[1];
  app.title.store("Test Application");
  app.description.store("Draws a line and reads its data file");
  app.fullpath.store("c:\\HOMEBREW\\");
  app.apppath.store("TestApp");
  app.elffile.store("testapp.elf");
  const std::vector<std::string> files = Road::appFiles();
  for (size_t k = 0; k < files.size(); ++k) app.files[k].store(files[k]);
  app.nfiles = static_cast<std::int16_t>(files.size());
  corvane::app_rec& named = project.rec[2];
  named.title.store("Named Application");
  named.description.store("The test application under names outside ASCII");
  named.fullpath.store("c:\\HOMEBREW\\");
  named.apppath.store(kNamedFolder);
  named.elffile.store(kNamedStartFile);
  named.files[0].store(kNamedData);
  named.nfiles = 1;
  project.rec_count = 3;
  return project;
}

// MAKE BIN or MAKE PEN on the project by the builder in C:\<builder>, as the project window starts
// it; returns the last message.
std::string build(corvane::Project project, corvane::MakeMode mode, const std::string& builder = "CORVANE") {
  // Drive c: is the temporary drive's c folder and e: the pen folder, matching the pen_drive set
  // below.
  const corvane::DriveMap drives({{'c', driveC(), ""}, {'e', Road::pen(), "PEN"}});
  corvane::HostFileSystem files(drives);
  // Questions the build asks get the scripted Yes; the last message shown is the build's result.
  corvane::ScriptedMessageBox messages({corvane::Answer::Yes});
  corvane::HostProcessStarter processes(drives);
  cdtool::testing::SilentBuildWindow window;
  project.make_mode = mode;
  project.pen_drive = "e:";
  corvane::run_build(project, corvane::BuildPaths{"C:\\" + builder}, {files, messages, processes, window});
  // An empty string when the build showed no message.
  return messages.shown().empty() ? "" : messages.shown().back().text;
}

// The builder's folder C:\<builder> with its tool folder as the build system made it.
void putBuilder(const std::string& builder) {
  const fs::path tool = driveC() / builder / "tool";
  fs::create_directories(tool);
  // overwrite_existing lets makeBin reuse a builder name.
  for (const char* name : {"cd-tool", "iso-template.bin", "0.00", "corvane.elf"})
    fs::copy_file(fs::path(CORVANE_TOOL_DIR) / name, tool / name, fs::copy_options::overwrite_existing);
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

void Road::SetUpTestSuite() {
  builderDrive = new cdtool::testing::TempFolder;
  putBuilder("CORVANE");
  fs::create_directories(appSource());
  // testapp.elf and DATA.TXT are the real program and its data; the other names get small files
  // holding their own names, such as "file PART001.BIN".
  fs::copy_file(CORVANE_TEST_APP, appSource() / "testapp.elf");
  fs::copy_file(CORVANE_TEST_APP_DATA, appSource() / "DATA.TXT");
  for (const std::string& name : appFiles())
    if (name != "DATA.TXT") std::ofstream(appSource() / name) << "file " << name;
  fs::create_directories(namedAppSource());
  fs::copy_file(CORVANE_TEST_APP, namedAppSource() / kNamedStartFile);
  fs::copy_file(CORVANE_TEST_APP_DATA, namedAppSource() / kNamedData);
  fs::create_directories(pen());
  // Both builds take the same project, so disc and pen tests see the same rows; a failed build
  // ends set-up with its message.
  ASSERT_EQ("ISO CREATED", build(roadProject(), corvane::kMakeDisc));
  ASSERT_EQ("PEN CREATED", build(roadProject(), corvane::kMakePen));
}

void Road::TearDownTestSuite() {
  delete builderDrive;
  builderDrive = nullptr;
}

fs::path Road::discImage() { return driveC() / "CORVANE" / "corvane.bin"; }

std::string Road::makeBin(const corvane::Project& project, const std::string& builder) {
  // A folder per builder name keeps the image at C:\<builder>\corvane.bin apart from the suite's
  // image under CORVANE.
  putBuilder(builder);
  return build(project, corvane::kMakeDisc, builder);
}

fs::path Road::builtImage(const std::string& builder) { return driveC() / builder / "corvane.bin"; }
fs::path Road::pen() { return builderDrive->path / "pen"; }
fs::path Road::appSource() { return driveC() / "HOMEBREW" / "TestApp"; }
fs::path Road::namedAppSource() { return driveC() / "HOMEBREW" / kNamedFolder; }

RoadApp Road::testApp() {
  // Frame 620 taps CROSS on the test application, while namedApp taps DOWN once first to reach the
  // next row; files pair each source with its upper-case name on the card.
  RoadApp app{"620 tap CROSS\n", "mc0:/BOOT/TESTAPP/TESTAPP.ELF", fs::path("BOOT") / kAppFolder, {}};
  app.files.emplace_back(CORVANE_TEST_APP, "TESTAPP.ELF");
  for (const std::string& name : appFiles()) app.files.emplace_back(appSource() / name, name);
  return app;
}

// Upper-cased in the code page, "ÄPP", "ÄPP.ELF" and "DÄTÄ.TXT": the console is started by the
// program's Windows-1252 path, which it prints in UTF-8, and the card's folder holds the UTF-8
// names.
RoadApp Road::namedApp() {
  RoadApp app{"620 tap DOWN\n640 tap CROSS\n", "mc0:/BOOT/\xC3\x84PP/\xC3\x84PP.ELF", "BOOT/\xC3\x84PP", {}};
  app.files.emplace_back(CORVANE_TEST_APP, "\xC3\x84PP.ELF");
  app.files.emplace_back(namedAppSource() / kNamedData, "D\xC3\x84T\xC3\x84.TXT");
  return app;
}

std::vector<std::string> Road::appFiles() {
  std::vector<std::string> names{"DATA.TXT"};
  // DATA.TXT plus PART001.BIN up to PART<kMaxFiles-1>.BIN, kMaxFiles names in all.
  for (int k = 1; k < corvane::kMaxFiles; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "PART%03d.BIN", k);
    names.push_back(name);
  }
  return names;
}

ConsoleRun Road::console(const std::string& command, const std::vector<std::string>& arguments,
                         const std::string& timeline, int frames, const std::vector<int>& snapshots) {
  // ++runs numbers each script, so several console runs in one test do not share a timeline file.
  const fs::path script = state.path / ("timeline-" + std::to_string(++runs) + ".txt");
  std::ofstream(script) << timeline;
  std::string line = quoted(CORVANE_CONSOLE) + " " + command + " --headless --state " + quoted(state.path.string()) +
                     " --timeline " + quoted(script.string()) + " --frames " + std::to_string(frames);
  for (const std::string& argument : arguments) line += " " + quoted(argument);
  if (!snapshots.empty()) {
    std::string list;
    // Frames are joined with commas, so {300, 620} gives "300,620".
    for (int frame : snapshots) list += (list.empty() ? "" : ",") + std::to_string(frame);
    line += " --snapshot " + list + " --snapshot-dir " + quoted((state.path / "frames").string());
  }
  ConsoleRun run{0, ""};
  run.code = cdtool::testing::runShell(line, run.output);
  return run;
}

fs::path Road::shot(int frame) const {
  char name[32];
  // Frame 620 gives frame-000620.png in the state folder's frames.
  std::snprintf(name, sizeof name, "frame-%06d.png", frame);
  return state.path / "frames" / name;
}

void Road::keep(int frame, const std::string& name) const {
  fs::create_directories(CORVANE_RENDER_DIR);
  std::error_code error;
  // The error_code form turns a missing frame into a failure naming it instead of an exception.
  fs::copy_file(shot(frame), fs::path(CORVANE_RENDER_DIR) / (name + ".png"), fs::copy_options::overwrite_existing,
                error);
  EXPECT_FALSE(error) << name;
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened yields an empty string.
  bytes << in.rdbuf();
  return bytes.str();
}

int32_t wordAt(const std::string& bytes, size_t offset) {
  int32_t word = 0;
  // Fewer than four bytes at offset gives 0, so a 26-byte file read at 24 answers 0; the bytes are
  // copied in host byte order.
  if (bytes.size() >= offset + 4) std::memcpy(&word, bytes.data() + offset, 4);
  return word;
}

}  // namespace road
