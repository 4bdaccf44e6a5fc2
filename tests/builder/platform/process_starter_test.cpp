#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host_process_starter.h"
#include "temp_drive.h"

namespace corvane {
namespace {

// Drive c: is a temporary folder and drive u: the host's programs.
class HostProcessStarterTest : public ::testing::Test {
 protected:
  HostProcessStarterTest() : starter(DriveMap({{'c', drives.c_root(), ""}, {'u', "/usr/bin", ""}})) {
    drives.put("c:\\work\\keep.txt", "x");
  }
  ExitStatus run(const std::string& program, const std::string& command_line, const std::string& folder = "c:\\work") {
    return starter.exec_wait({program, command_line, folder});
  }

  testing::TempDrives drives;
  HostProcessStarter starter;
};

TEST(SplitCommandLine, SplitsAtRunsOfBlanksAndTabs) {
  EXPECT_EQ(split_command_line("cd-tool -b -f iso-template.bin -o ..\\corvane.bin -e main() corvane.lua"),
            (std::vector<std::string>{"cd-tool", "-b", "-f", "iso-template.bin", "-o", "..\\corvane.bin", "-e",
                                      "main()", "corvane.lua"}));
  EXPECT_EQ(split_command_line("  a \t b  "), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(split_command_line(" ").empty());
}

TEST_F(HostProcessStarterTest, RunsInTheGivenFolderAndWaitsForTheEnd) {
  EXPECT_EQ(run("u:\\touch", "touch made.txt"), 0);
  EXPECT_TRUE(drives.exists("c:\\work\\made.txt"));
}

TEST_F(HostProcessStarterTest, NoShellReadsTheCommandLine) {
  EXPECT_EQ(run("u:\\touch", "touch a;rm$(echo) keep.txt|x `y` >z"), 0);
  for (const char* name : {"a;rm$(echo)", "keep.txt|x", "`y`", ">z"})
    EXPECT_TRUE(drives.exists("c:\\work\\" + std::string(name))) << name;
  EXPECT_TRUE(drives.exists("c:\\work\\keep.txt"));
}

TEST_F(HostProcessStarterTest, ReportsTheExitCodeAndAFailedStart) {
  EXPECT_EQ(run("u:\\false", "false"), 1);
  EXPECT_EQ(run("u:\\no-such-program", "no-such-program"), std::nullopt);
  EXPECT_EQ(run("c:\\work\\keep.txt", "keep.txt"), std::nullopt);  // not executable
  EXPECT_EQ(run("u:\\touch", "touch x", "c:\\no-such-folder"), std::nullopt);
  EXPECT_EQ(run("u:\\touch", "touch x", "d:\\"), std::nullopt);
  EXPECT_EQ(run("u:\\touch", "  "), std::nullopt);
}

}  // namespace
}  // namespace corvane
