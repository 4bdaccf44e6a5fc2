// corvane-console: the simulated console. It runs a program image, or boots as the
// console's own menu would, and goes on with every program handed over to.
//
//   corvane-console run PATH [options]   runs the program image in the host file PATH
//   corvane-console boot-disc [options]  runs the program the disc's SYSTEM.CNF names with BOOT2
//   corvane-console boot-mc [options]    runs mc0:/BOOT/BOOT.ELF
//
// The options and exit codes are those of README.md; the run's exit code is that of the
// last program started.
#include <cstdio>
#include <string>

#include "run/boot_commands.h"
#include "run/run_program.h"
#include "storage/device_path.h"

namespace {

const char kCommands[] = "corvane-console run PATH|boot-disc|boot-mc";

void printLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The run's first program for the command, or nothing when the command is unknown.
std::function<int()> firstProgram(const std::string& command, const std::string& path) {
  if (command == "run") return runHostFile(path);
  if (command == "boot-disc") return bootFromDisc;
  if (command == "boot-mc") return bootFromCard;
  return {};
}

// Why the command line cannot be used, or empty. The command comes first; options go after
// the run PATH: an option in its place would be taken for the PATH.
std::string commandLineError(int argc, char** argv, const std::string& command, bool knownCommand,
                             ConsoleOptions& options, bool& helpWanted) {
  const std::string commandFirst = "; the command comes first: run PATH, boot-disc or boot-mc";
  if (command.empty()) return "no command" + commandFirst;
  if (!knownCommand) return "unknown command: " + shownHostText(command) + commandFirst;
  if (command == "run" && (argc < 3 || argv[2][0] == '-'))
    return "run needs the path of a program image before the options";
  const int skipped = command == "run" ? 3 : 2;
  return parseOptions(argc - skipped, argv + skipped, options, helpWanted);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  const std::string path = command == "run" && argc > 2 ? argv[2] : "";
  ConsoleOptions options;
  bool helpWanted = false;
  const std::function<int()> first = firstProgram(command, path);
  const std::string error = commandLineError(argc, argv, command, static_cast<bool>(first), options, helpWanted);
  if (helpWanted || command == "--help" || command == "-h" || path == "--help" || path == "-h") {
    std::fputs(usageText(kCommands).c_str(), stdout);
    return 0;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), usageText(kCommands).c_str());
    return static_cast<int>(ExitCode::Usage);
  }
  const RunOutcome outcome = runProgram(options, first, RunSetup{printLine, true});
  const bool trouble = outcome.code == ExitCode::Fault || outcome.code == ExitCode::Usage;
  std::fprintf(trouble ? stderr : stdout, "%s\n", outcome.message.c_str());
  return static_cast<int>(outcome.code);
}
