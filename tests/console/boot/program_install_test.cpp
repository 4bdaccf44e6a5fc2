// The boot program itself, driven by timelines: it finds an install disc made by the builder's
// disc build, or a USB pen laid out as the builder's pen build lays it out, installs an
// application onto memory card 1 and starts it from there.
#include <common/settings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "builder_script.h"
#include "core/install_script.h"
#include "core/project.h"

namespace fs = std::filesystem;
using namespace cdtool::testing;

namespace {

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The application as the builder's build puts it on a medium. Its start file is an ELF file
// that is no program for this console, which the program starter reports as started.
std::vector<StagedFile> applicationFiles() {
  std::vector<std::uint8_t> level(300000);
  for (size_t i = 0; i < level.size(); ++i) level[i] = static_cast<std::uint8_t>(i * 7 + i / 1000);
  return {{"TESTAPP", "TEST_APP.ELF", bytes(std::string("\x7F" "ELF\x01\x01\x01", 7) + "test application")},
          {"TESTAPP", "DATA.TXT", bytes("data of the test application\r\n")},
          {"TESTAPP", "LEVEL.BIN", level}};
}

// The builder's install script for a project holding that application.
std::string installScript() {
  corvane::Project project;
  corvane::app_rec& app = project.rec[0];
  app.title.store("Test application");
  app.description.store("Draws a line and reads its data");
  app.fullpath.store("C:\\HOMEBREW\\");
  app.apppath.store("testapp");
  app.elffile.store("test_app.elf");
  app.files[0].store("data.txt");
  app.files[1].store("level.bin");
  app.nfiles = 2;
  project.rec_count = 1;
  return corvane::install_script_text(project);
}

struct ProgramInstall : ::testing::Test {
  // Runs the boot program with the medium options, a timeline that installs the first entry of
  // the install screen and then starts the application from the main menu.
  void runBoot(const std::string& medium, const std::string& timeline, const std::string& shots) {
    fs::create_directories(work.path / "state/mc0/BOOT");  // where the boot program runs from
    writeFile(work.path / "timeline.txt", bytes(timeline));
    const std::string command = std::string(BOOT_PROGRAM) + " --headless --region A --state " +
                                (work.path / "state").string() + " " + medium + " --timeline " +
                                (work.path / "timeline.txt").string() + " --frames 3000 --snapshot " + shots +
                                " --snapshot-dir " + (fs::path(CORVANE_RENDER_DIR) / "boot" / name()).string();
    code = runShell(command, output);
  }

  static std::string name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  void expectInstalledAndStarted() {
    EXPECT_EQ(code, 10) << output;
    EXPECT_NE(output.find("start: mc0:/BOOT/TESTAPP/TEST_APP.ELF"), std::string::npos) << output;
    const fs::path folder = work.path / "state/mc0/BOOT/TESTAPP";
    for (const StagedFile& file : applicationFiles())
      EXPECT_TRUE(fs::exists(folder / file.name) && readFile(folder / file.name) == file.bytes) << file.name;
    const std::vector<std::uint8_t> saved = readFile(work.path / "state/mc0/BOOT/CORVANE.CNF");
    ASSERT_EQ(saved.size(), sizeof(ConfigRecord));
    ConfigRecord record;
    std::memcpy(&record, saved.data(), sizeof record);
    EXPECT_EQ(record.installedCount, 1);
    EXPECT_STREQ(record.apps[0].title, "Test application");
    EXPECT_STREQ(record.apps[0].description, "Draws a line and reads its data");
    EXPECT_STREQ(record.apps[0].folder, "TESTAPP");
    EXPECT_STREQ(record.apps[0].startFile, "TEST_APP.ELF");
  }

  TempFolder work;
  int code = -1;
  std::string output;
};

// The install screen, the list and "Installed", then back in the main menu the list takes the
// focus and CROSS starts the application.
constexpr const char* kInstallAndStart =
    "650 tap CROSS\n"
    "950 tap TRIANGLE\n"
    "970 tap RIGHT\n"
    "990 tap CROSS\n";

TEST_F(ProgramInstall, FromTheBuildersDiscImage) {
  const fs::path staging = work.path / "tmpdir";
  stage(staging, CORVANE_TOOL_DIR, bytes("disc program"), installScript(), applicationFiles());
  std::string err;
  ASSERT_EQ(runBuilderCommand(staging, err), 0) << err;
  runBoot("--disc " + (work.path / "corvane.bin").string(), kInstallAndStart, "500,660,980");
  expectInstalledAndStarted();
}

// A pen that is plugged in after the boot program started: the next poll opens the screen.
TEST_F(ProgramInstall, FromAUsbPen) {
  const fs::path pen = work.path / "pen";
  fs::create_directories(pen);
  writeFile(pen / "INSTALL.DAT", bytes(installScript()));
  for (const StagedFile& file : applicationFiles()) {
    fs::create_directories(pen / file.folder);
    writeFile(pen / file.folder / file.name, file.bytes);
  }
  runBoot("", "250 usb-insert " + pen.string() + "\n" + kInstallAndStart, "500,660,980");
  expectInstalledAndStarted();
}

}  // namespace
