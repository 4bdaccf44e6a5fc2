// Builds from a program folder that the drive map leaves out, as CORVANE_DRIVES="c=...;e=..."
// does: the folder gets a drive of its own and both builds work in it. A build never works
// on a folder that no drive holds.
#include <gtest/gtest.h>

#include <fstream>

#include "build_fixture.h"
#include "core/medium_build.h"
#include "platform/host_file_system.h"

namespace corvane {
namespace {

using testing::read_tree;
using testing::Tree;

// The program folder lies outside c: and e:; `reached` adds a drive for it, and `host` and
// `program_paths` are built on that map, so these members must stay declared in this order.
class ProgramDriveTest : public testing::BuildFixture {
 protected:
  ProgramDriveTest() {
    std::filesystem::create_directories(program / "tool");
    // The tool files are copied into the program folder's tool subfolder.
    for (const auto& [name, bytes] : tool) std::ofstream(program / "tool" / name, std::ios::binary) << bytes;
  }
  void build_from(const BuildPaths& from, const Project& project) {
    // The build works through `host`, whose drive map holds the program folder, and reports
    // through the fixture's fakes.
    run_build(project, from, BuildContext{host, messages, processes, window});
  }

  std::filesystem::path program = drives.c_root().parent_path() / "opt" / "corvane";
  DriveMap reached = drives.drives().reaching(program);
  HostFileSystem host{reached};
  BuildPaths program_paths{reached.folder_path(program)};
};

TEST_F(ProgramDriveTest, DiscAndPenBuildsWorkInAProgramFolderOfItsOwnDrive) {
  // The program folder gets d:, the first letter the map leaves free.
  ASSERT_EQ(program_paths.program, "d:");
  // The fake disc tool checks it runs in d:\tmpdir and writes the image into the program folder,
  // as a successful run would.
  processes.run = [this](const ProcessCommand& command) {
    EXPECT_EQ(command.folder, "d:\\tmpdir");
    std::ofstream(program / "corvane.bin") << "image";
    return ExitStatus(0);
  };
  messages.add_answer(Answer::Yes);
  build_from(program_paths, small_project());
  EXPECT_EQ(message_texts().back(), "ISO CREATED");
  const Tree results = read_tree(program);
  EXPECT_EQ(results.count("corvane.bin"), 1u);
  EXPECT_EQ(results.count("corvane.cue"), 1u);
  // The program folder keeps the image and the cue sheet, but not the staging folder.
  EXPECT_EQ(results.count("tmpdir"), 0u);

  messages.clear();
  Project pen = small_project();
  pen.make_mode = kMakePen;
  pen.pen_drive = "e:";
  build_from(program_paths, pen);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  EXPECT_EQ(drives.contents("e:\\corvane.elf"), tool.at("corvane.elf"));
  EXPECT_EQ(drives.contents("e:\\INSTALL.DAT"), small_install_script());
}

TEST_F(ProgramDriveTest, ABuildOnNoDriveSaysWhyAndTouchesNothing) {
  const struct {
    const char* program;
    std::int16_t make_mode;
    const char* pen_drive;
    std::string message;
  } cases[] = {
      {"", kMakeDisc, "",
       "The folder of corvane-pc is on none of the builder's drives.\r\nPlease map a drive letter to it in "
       "CORVANE_DRIVES."},
      {"tool", kMakeDisc, "", "The folder of corvane-pc is on none of the builder's drives.\r\nPlease map a drive "
                              "letter to it in CORVANE_DRIVES."},
      {"d:", kMakePen, "", "No drive was chosen for the USB pen."},
      {"d:", kMakePen, "g:", "Drive g: is not ready."},
  };
  const Tree before = read_tree(drives.c_root().parent_path());
  for (const auto& c : cases) {
    messages.clear();
    Project project = small_project();
    project.make_mode = c.make_mode;
    project.pen_drive = c.pen_drive;
    build_from(BuildPaths{c.program}, project);
    EXPECT_EQ(message_texts(), std::vector<std::string>{c.message}) << c.program << " " << c.pen_drive;
  }
  // Each refused build leaves the whole temporary tree as it was and starts no process.
  EXPECT_EQ(read_tree(drives.c_root().parent_path()), before);
  EXPECT_TRUE(processes.started().empty());
}

}  // namespace
}  // namespace corvane
