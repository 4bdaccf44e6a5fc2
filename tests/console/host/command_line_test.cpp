// Command lines corvane-console cannot honour, and first mistakes: each run as a process
// with no display, ending with its exit code and a message that says what is wrong.
#include <gtest/gtest.h>

#include <string>

#include "run_command.h"
#include "temp_folder.h"

namespace {

TEST(CommandLine, EachMistakeEndsWithItsCodeAndMessage) {
  TempFolder files;
  const std::string state = (files.path() / "state").string();
  files.write("state/mc0/SAVE/GAME.DAT", std::string(5000, 'x'));  // 9 of the card's 8000 KB: 7992 left
  files.write("state/mc1/SAVE1", std::string(9000, 'x'));          // 2 of a ps1 card's 15 blocks: 104 KB left
  files.write("file", "");
  const std::string missing = (files.path() / "missing").string();
  const std::string program = STARTED_PROGRAM;
  const struct {
    std::string arguments;
    int code;
    std::string message;
  } cases[] = {
      {"run " + program + " --window", 2, "no display for a window"},
      {"run " + program + " --snapshot 1 --snapshot-dir " + (files.path() / "file/frames").string(), 2,
       "cannot make the snapshot folder"},
      {"run " + program + " --snapshot 1 --snapshot-dir /proc", 2, "cannot write snapshots to /proc"},
      {"run --state " + state, 2, "run needs the path of a program image before the options"},
      {"run " + program + " --mc0-free 7993", 2, "more than the 7992 KB that " + state + "/mc0 has left"},
      {"run " + program + " --mc1 ps1 --mc1-free 105", 2, "more than the 104 KB that " + state + "/mc1 has left"},
      {"run " + program + " --mc0-free 7992 --mc1 ps1 --mc1-free 104", 0, "returned"},
      {"run " + program + " --disc " + missing, 2, "no such disc image or folder: " + missing},
      {"run " + missing, 12, "start failed: " + missing + ": no such file"},
      {"boot-disc", 12, "boot failed: no disc in the drive"},
      {"boot-mc", 12,
       "start failed: mc0:/BOOT/BOOT.ELF\nmemory card 1 has no boot program: install it first with boot-disc"},
  };
  for (const auto& c : cases) {
    std::string output;
    const int code = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " CORVANE_CONSOLE " " +
                                    c.arguments + " --frames 100 --state " + state,
                                output);
    EXPECT_EQ(c.code, code) << c.arguments << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(c.message)) << c.arguments << "\n" << output;
  }
}

}  // namespace
