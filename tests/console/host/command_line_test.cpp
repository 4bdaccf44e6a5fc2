// Command lines corvane-console cannot honour, and first mistakes: each run as a process
// with no display, ending with its exit code and a message that names what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_command.h"
#include "temp_folder.h"

namespace {

// Each case runs the console binary with no display, always appending --frames 100 and the shared
// state folder. It then checks the exit code and looks for the message anywhere in the output.
TEST(CommandLine, EachMistakeEndsWithItsCodeAndMessage) {
  TempFolder files;
  const std::string state = (files.path() / "state").string();
  files.write("state/mc0/SAVE/GAME.DAT", std::string(5000, 'x'));  // 9 of the card's 8000 KB: 7992 left
  files.write("state/mc1/SAVE1", std::string(9000, 'x'));          // 2 of a ps1 card's 15 blocks: 104 KB left
  // An empty regular file. It serves as the parent of a snapshot folder that cannot be made, and
  // as a program whose header is not that of a program image.
  const std::string text = files.write("file", "").string();
  // Never created, so every use of it is a missing path.
  const std::string missing = (files.path() / "missing").string();
  const std::string program = STARTED_PROGRAM;
  const std::string large = files.write("large", "").string();
  std::filesystem::resize_file(large, 32 * 1024 * 1024 + 1);  // more than main memory
  // Timelines whose mistake is named; the last two insert media that are not there long
  // after the run's end at frame 100, so the run ends before it starts.
  const std::string badWord = files.write("word.txt", "10 tap CROSS\n20 tapp START\n").string();
  const std::string badButton = files.write("button.txt", "# buttons\n\n20 press CROSS+UPP\n").string();
  const std::string noButton = files.write("empty.txt", "20 release\n").string();
  const std::string noCard = files.write("card.txt", "\xEF\xBB\xBF" "20 card-pull 2\n").string();
  const std::string noUsb = files.write("usb.txt", "10 tap CROSS\n9000 usb-insert " + missing + "\n").string();
  const std::string noDisc = files.write("disc.txt", "9000 disc-insert " + missing + " 0x14\n").string();
  // A timeline saved as UTF-16, little- and big-endian: each character takes two bytes.
  const auto utf16 = [&](const char* name, bool littleEndian) {
    // A two-byte marker comes first, then each ASCII character as two bytes. The zero byte goes
    // after the character for little-endian and before it for big-endian.
    std::string text = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : std::string("150 tap START\n")) text += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return files.write(name, text).string();
  };
  const std::string littleEndian = utf16("le.txt", true);
  const std::string bigEndian = utf16("be.txt", false);
  // The empty arguments leave --frames as the first word, which gives "unknown command: --frames".
  // 7993 and 105 are each one KB over what the card folders have left, while 7992 and 104 fit
  // exactly and the run returns 0. Exit code 2 marks a command-line mistake and 12 a failed start
  // or boot.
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
      {"run " + text, 12, "start failed: " + text + ": its ELF header is not that of a program image for this console"},
      {"run " + large, 12, "start failed: " + large + ": it is larger than main memory"},
      {"run " + files.path().string(), 2, "not a regular file: " + files.path().string()},
      {"boot-disc", 12, "boot failed: no disc in the drive"},
      {"boot-mc", 12,
       "start failed: mc0:/BOOT/BOOT.ELF: no such file\nmemory card 1 (" + state +
           "/mc0) has no boot program: install it first with boot-disc"},
      {"", 2, "unknown command: --frames; the command comes first: run PATH, boot-disc or boot-mc"},
      {"boot-cd", 2, "unknown command: boot-cd; the command comes first: run PATH, boot-disc or boot-mc"},
      {"--headless boot-mc", 2, "unknown command: --headless; the command comes first"},
      {"run " + program + " --headless --window", 2, "--headless and --window cannot go together: give one of them"},
      {"run " + program + " --window --headless", 2, "--headless and --window cannot go together: give one of them"},
      {"run " + program, 0, "no display for a window: running headless; --frames N ends the run at frame N"},
      {"run " + program + " --timeline " + badWord, 2, "timeline line 2: not understood: tapp"},
      {"run " + program + " --timeline " + badButton, 2, "timeline line 3: not understood: UPP"},
      {"run " + program + " --timeline " + noButton, 2, "timeline line 1: release needs buttons joined with +"},
      {"run " + program + " --timeline " + noCard, 2, "timeline line 1: card-pull takes a card number, 0 or 1, not 2"},
      {"boot-mc --timeline " + noUsb, 2, "timeline line 2: not a folder for USB storage: " + missing},
      {"boot-mc --timeline " + noDisc, 2, "timeline line 1: no such disc image or folder: " + missing},
      {"run " + program + " --timeline " + littleEndian, 2, "the timeline is UTF-16; save it as UTF-8"},
      {"run " + program + " --timeline " + bigEndian, 2, "the timeline is UTF-16; save it as UTF-8"},
  };
  for (const auto& c : cases) {
    std::string output;
    // Unsetting these variables leaves the console no display to open. CORVANE_CONSOLE is a string
    // literal joined to the literal before it at compile time.
    const int code = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " CORVANE_CONSOLE " " +
                                    c.arguments + " --frames 100 --state " + state,
                                output);
    EXPECT_EQ(c.code, code) << c.arguments << "\n" << output;
    // The message may sit anywhere in the output, so other notices before or after it do not fail
    // the case.
    EXPECT_NE(std::string::npos, output.find(c.message)) << c.arguments << "\n" << output;
  }
}

// A path or word of the command line shows in messages as every outside text does: a control or
// an invisible format character (here an escape sequence and a right-to-left override) as "?",
// so that it cannot steer the terminal.
TEST(CommandLine, MessagesShowItsTextWithoutCharactersThatSteerTheTerminal) {
  TempFolder files;
  const std::string steering = "\x1B[2J\xE2\x80\xAE";
  const std::string missing = (files.path() / ("GAME" + steering + ".ELF")).string();
  // Each steering character becomes one "?", the single escape byte and the three-byte override
  // alike, while the printable "[2J" is kept.
  const std::string shown = (files.path() / "GAME?[2J?.ELF").string();
  // Single quotes keep the shell from splitting the path. The cases cover each kind of outside
  // text: program path, disc, USB folder, timeline, command word and option.
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"run '" + missing + "'", "start failed: " + shown + ": no such file"},
      {"run " + std::string(STARTED_PROGRAM) + " --disc '" + missing + "'", "no such disc image or folder: " + shown},
      {"run " + std::string(STARTED_PROGRAM) + " --usb '" + missing + "'", "not a folder for USB storage: " + shown},
      {"run " + std::string(STARTED_PROGRAM) + " --timeline '" + missing + "'",
       "the timeline is not a regular file: " + shown},
      {"'boot" + steering + "'", "unknown command: boot?[2J?"},
      {"boot-mc '--frame" + steering + "'", "unknown option: --frame?[2J?"},
  };
  for (const auto& c : cases) {
    std::string output;
    runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " CORVANE_CONSOLE " " + c.arguments +
                   " --frames 100 --state " + (files.path() / "state").string(),
               output);
    EXPECT_NE(std::string::npos, output.find(c.message)) << c.arguments << "\n" << output;
    // No escape byte may appear anywhere in the output, not only inside the expected message.
    EXPECT_EQ(std::string::npos, output.find_first_of("\x1B")) << c.arguments;
    EXPECT_EQ(std::string::npos, output.find("\xE2\x80\xAE")) << c.arguments;
  }
}

// A command line refused for its timeline or its media makes nothing first: neither the state
// folder with its cards' folders nor the snapshot folder.
TEST(CommandLine, ARefusedRunLeavesNoFolderBehind) {
  TempFolder files;
  const std::string program = STARTED_PROGRAM;
  const std::string missing = (files.path() / "missing").string();
  // A little-endian UTF-16 timeline, built the same way as in the test above.
  std::string utf16 = "\xFF\xFE";
  for (const char c : std::string("150 tap START\n")) utf16 += std::string{c, '\0'};
  const std::string littleEndian = files.write("le.txt", utf16).string();
  const std::string badWord = files.write("word.txt", "10 tapp START\n").string();
  const std::string noDisc = files.write("disc.txt", "9000 disc-insert " + missing + "\n").string();
  // The file exists and is a regular file, so the refusal must come from checking its content.
  const std::string notAnImage = files.write("image.iso", "not a disc image").string();
  const std::pair<std::string, std::string> cases[] = {
      {"--timeline " + littleEndian, "the timeline is UTF-16; save it as UTF-8"},
      {"--timeline " + badWord, "timeline line 1: not understood: tapp"},
      {"--timeline " + noDisc, "timeline line 1: no such disc image or folder: " + missing},
      {"--disc " + missing, "no such disc image or folder: " + missing},
      {"--disc " + notAnImage, "not a disc image: " + notAnImage},
      {"--usb " + missing, "not a folder for USB storage: " + missing},
      {"--window", "no display for a window"},
  };
  // Neither folder exists beforehand; the run is asked to make both, with --snapshot 1 requesting
  // a snapshot.
  const std::filesystem::path state = files.path() / "state", shots = files.path() / "shots";
  for (const auto& [options, message] : cases) {
    std::string output;
    const int code = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " CORVANE_CONSOLE " run " +
                                    program + " " + options + " --frames 100 --snapshot 1 --snapshot-dir " +
                                    shots.string() + " --state " + state.string(),
                                output);
    EXPECT_EQ(2, code) << options << "\n" << output;
    EXPECT_NE(std::string::npos, output.find(message)) << options << "\n" << output;
    // The media and timeline checks happen before either folder is made, so a refusal leaves the
    // host as it was.
    EXPECT_FALSE(std::filesystem::exists(state)) << options;
    EXPECT_FALSE(std::filesystem::exists(shots)) << options;
  }
}

// A run without a window says once, as it starts, what ends it: a headless run without --frames
// that nothing ends would look like a hang.
TEST(CommandLine, ARunWithoutAWindowSaysWhatEndsIt) {
  TempFolder state;
  // The tail shared by the two notices for runs that --frames does not end.
  const std::string untilReturn = "until the program returns; --frames N ends the run at frame N, Ctrl-C stops it";
  // --headless without --frames gives its own warning. With no display the run falls back to
  // headless and warns. --frames alone keeps only the fallback notice, and an explicit headless
  // run with --frames prints nothing.
  const std::pair<std::string, std::string> cases[] = {
      {"--headless", "headless run without --frames: it ends when the program returns; --frames N ends the run at "
                     "frame N, Ctrl-C stops it\n"},
      {"", "no display for a window: running headless " + untilReturn + "\n"},
      {"--frames 100", "no display for a window: running headless; --frames N ends the run at frame N\n"},
      {"--headless --frames 100", ""},
  };
  for (const auto& [options, notice] : cases) {
    std::string output;
    const int code = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " CORVANE_CONSOLE " run " +
                                    std::string(STARTED_PROGRAM) + " " + options + " --state " + state.path().string(),
                                output);
    EXPECT_EQ(0, code) << options << "\n" << output;
    // The notice must open the output; for the last case the empty prefix matches any output.
    EXPECT_EQ(notice, output.substr(0, notice.size())) << options;
    // Searching from the end of the notice shows that --frames is mentioned at most once, so the
    // notice is not repeated.
    EXPECT_EQ(std::string::npos, output.find("--frames", notice.size())) << options << "\n" << output;
  }
}

}  // namespace
