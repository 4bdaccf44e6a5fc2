// Running a console program's entry function on a fresh simulated console.
#pragma once

#include <functional>
#include <string>

#include "run/options.h"
#include "run/run_end.h"

struct RunOutcome {
  ExitCode code;
  std::string message;  // what the run reports: the program started, the fault, ...
};

RunOutcome runProgram(const ConsoleOptions& options, const std::function<int()>& entry);
