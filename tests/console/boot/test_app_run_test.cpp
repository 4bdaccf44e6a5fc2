// The boot program on corvane-console starts the installed test application, which really runs:
// it finds the data file beside it through "host:" and returns its known value.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "installed_apps.h"
#include "temp_folder.h"

namespace {

// Runs a shell command; its exit code, with what it printed in output.
int runCommand(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TestApplicationRun, CrossInTheMainMenuRunsTheInstalledApplication) {
  TempFolder state;
  writeTestApplication(state.path() / "mc0", CORVANE_TEST_APP, CORVANE_TEST_APP_DATA);
  const auto timeline = state.write("timeline.txt", "150 tap CROSS\n");
  std::string output;
  const int code = runCommand(std::string(CORVANE_CONSOLE) + " run " + BOOT_IMAGE + " --headless --frames 2000 --state " +
                                  state.path().string() + " --timeline " + timeline.string(),
                              output);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("hand-over: controller ports closed\nstart: mc0:/BOOT/TESTAPP/TESTAPP.ELF\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("returned 42"), std::string::npos) << output;
}

}  // namespace
