#include <gtest/gtest.h>

#include <signal.h>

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
    return starter.exec_wait({program, command_line, folder}).status;
  }
  // The first error line of a shell script run in c:\work.
  std::string error_line_of(const std::string& script) {
    drives.put("c:\\work\\script.sh", script);
    const ProcessEnd end = starter.exec_wait({"u:\\sh", "sh script.sh", "c:\\work"});
    EXPECT_EQ(end.status, 3);
    return end.first_error_line;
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

// Only the first line of the error output is kept, without its line end and at most 1024 bytes
// of it; the rest is read to its end, so that a tool that says much is never held up.
TEST_F(HostProcessStarterTest, KeepsTheStartOfTheFirstErrorLine) {
  EXPECT_EQ(error_line_of("echo out; echo 'first\r' >&2; echo second >&2; exit 3\n"), "first");
  EXPECT_EQ(error_line_of("exit 3\n"), "");
  const std::string many = "i=0; while [ $i -lt 3000 ]; do echo 0123456789012345678901234567890123456789 >&2; "
                           "i=$((i+1)); done; exit 3\n";
  EXPECT_EQ(error_line_of(many), "0123456789012345678901234567890123456789");
  EXPECT_EQ(error_line_of("head -c 5000 /dev/zero | tr '\\0' x >&2; exit 3\n"), std::string(1024, 'x'));
}

// A tool may leave a process behind that holds its error output open, quiet or still writing; the
// builder returns when the tool itself has ended. The script notes that process so it can go.
TEST_F(HostProcessStarterTest, ReturnsWhenTheToolEndsThoughItsErrorOutputStaysOpen) {
  for (const char* left_behind : {"sleep 600 >/dev/null", "yes >&2"}) {
    const std::string script = "echo failed >&2; " + std::string(left_behind) + " & echo $! >left.pid; exit 3\n";
    EXPECT_EQ(error_line_of(script), "failed") << left_behind;
    ::kill(std::stoi(drives.contents("c:\\work\\left.pid")), SIGKILL);
  }
}

}  // namespace
}  // namespace corvane
