// The boot program on corvane-console starts the installed test application, which really runs:
// it finds the data file beside it through "host:" and returns its known value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installed_apps.h"
#include "run_command.h"
#include "temp_folder.h"

namespace {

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
