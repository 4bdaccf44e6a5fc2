// The process entry of every console program built for the PC: reads the command
// line, runs the program on a simulated console and exits with the run's code.
#include <cstdio>
#include <string>

#include "run/run_program.h"

// The console program's own entry function, bound by corvane_console_program().
int corvaneProgramMain();

int main(int argc, char** argv) {
  const std::string name = argc > 0 ? argv[0] : "program";
  ConsoleOptions options;
  bool helpWanted = false;
  const std::string error = parseOptions(argc - 1, argv + 1, options, helpWanted);
  if (helpWanted) {
    std::fputs(usageText(name).c_str(), stdout);
    return 0;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), usageText(name).c_str());
    return static_cast<int>(ExitCode::Usage);
  }
  const RunOutcome outcome = runProgram(options, corvaneProgramMain);
  const bool trouble = outcome.code == ExitCode::Fault || outcome.code == ExitCode::Usage;
  std::fprintf(trouble ? stderr : stdout, "%s\n", outcome.message.c_str());
  return static_cast<int>(outcome.code);
}
