#include "run/run_program.h"

#include <optional>

#include "run/console.h"

RunOutcome runProgram(const ConsoleOptions& options, const std::function<int()>& entry) {
  std::optional<Console> console;
  try {
    console.emplace(options);
    const int result = entry();
    console->finish();
    return {ExitCode::Returned, "returned " + std::to_string(result)};
  } catch (const RunEnded& end) {
    if (console && end.code != ExitCode::Fault) {
      try {
        console->finish();
      } catch (const RunEnded& late) {
        return {late.code, late.message};
      }
    }
    return {end.code, end.message};
  }
}
