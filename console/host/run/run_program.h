// A run of the simulated console: its first program, then every program handed over
// to, until one ends the run.
#pragma once

#include <functional>
#include <string>

#include "run/options.h"
#include "run/run_end.h"

struct RunOutcome {
  ExitCode code;
  std::string message;  // what the run reports: the program started, the fault, ...
};

// How the run goes at hand-overs. corvane-console loads every program image handed over
// to. A console linked into a test's own process cannot: images take their console calls
// from corvane-console's runtime library. There a program image started ends the run as
// a hand-over, like a program this console cannot run.
struct RunSetup {
  std::function<void(const std::string& line)> report;  // each line the run reports as it goes
  bool loadsImages = false;
};

// Runs entry on a fresh console: a program's entry function, or code that starts a
// program image (a boot).
RunOutcome runProgram(const ConsoleOptions& options, const std::function<int()>& entry, const RunSetup& setup = {});
