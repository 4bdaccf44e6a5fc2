// The road's fixture: a builder folder with the tool folder as the build made it, a project of a
// separator, the test application with as many files to copy as the builder allows (its data
// file and 100 more) and the test application again under names outside ASCII (folder "äpp"
// holding "äpp.elf" and its data "dätä.txt"), the install disc image and the pen the builder's
// core makes from it, and runs of the simulated console on a memory card of each test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "builder_script.h"
#include "core/project.h"

namespace road {

namespace fs = std::filesystem;

struct ConsoleRun {
  int code;
  std::string output;
};

// Where the application lands on memory card 1, and the value it returns when it finds its data.
inline constexpr const char* kAppFolder = "TESTAPP";
inline constexpr int kAppResult = 42;

// An application of the project as the boot program installs and starts it.
struct RoadApp {
  std::string installKeys;  // timeline lines that install it once the install screen shows
  std::string startPath;    // the path the console starts it by, as it prints it
  fs::path cardFolder;      // its folder on memory card 1, as the host names it
  std::vector<std::pair<fs::path, std::string>> files;  // each source file and its name on the card
};

class Road : public ::testing::Test {
 public:
  static fs::path discImage();  // corvane.bin beside the builder
  // MAKE BIN of `project` by a builder of its own in C:\<builder>, beside the first: the last
  // message. The image it makes is builtImage(builder).
  static std::string makeBin(const corvane::Project& project, const std::string& builder);
  static fs::path builtImage(const std::string& builder);
  static fs::path pen();        // the pen's root folder
  static fs::path appSource();  // the application's folder as the project names it
  static std::vector<std::string> appFiles();  // its files to copy, in project order
  static fs::path namedAppSource();  // the folder of the application named outside ASCII
  static RoadApp testApp();          // the first application, as the road installs it
  static RoadApp namedApp();         // the one named outside ASCII: the install screen's second row

 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // Runs `corvane-console <command>` headless on this test's state folder with the extra
  // arguments, the timeline, the frame limit and the snapshots asked for.
  ConsoleRun console(const std::string& command, const std::vector<std::string>& arguments,
                     const std::string& timeline, int frames, const std::vector<int>& snapshots);
  // Boots the disc image and installs the boot program with START, then leaves the option
  // screen with START: memory card 1 is ready to boot.
  void installBootProgram();
  // Boots memory card 1 with the arguments given, installs the application from the medium
  // that is in the drive or that the timeline lines `medium` put in, and starts it.
  void bootAndStartTheApplication(const std::vector<std::string>& arguments, const std::string& medium,
                                  const RoadApp& app = testApp());

  fs::path card() const { return state.path / "mc0"; }
  fs::path shot(int frame) const;
  // Keeps a snapshot for people to look at under a name of its own.
  void keep(int frame, const std::string& name) const;

  cdtool::testing::TempFolder state;
  int runs = 0;
};

std::string fileBytes(const fs::path& file);
// The 32-bit little-endian word at `offset`, 0 past the end.
int32_t wordAt(const std::string& bytes, size_t offset);

}  // namespace road
