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

// Called with each line the run reports as it goes (hand-overs, programs started).
using RunReport = std::function<void(const std::string& line)>;

// Runs entry on a fresh console: a program's entry function, or code that starts a
// program image (a boot).
RunOutcome runProgram(const ConsoleOptions& options, const std::function<int()>& entry, const RunReport& report = {});
