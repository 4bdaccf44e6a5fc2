// cd-tool: makes a raw MODE2/2352 disc image by running a Lua disc script.
#include "command_line.h"
#include "output_image.h"
#include "run.h"

#include <csignal>
#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Processor time a run may take. The script's own bounds stop loops in the script; this one also
// stops work inside the script library (a pattern that backtracks without end), and stays far
// above the time the largest real disc takes to write.
constexpr rlim_t kProcessorSeconds = 600;

void outOfTime(int) {
  cdtool::discardPendingImage();
  static const char message[] = "cd-tool: the run took more than its processor time\n";
  (void)!write(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

// Lowers the processor-time limit to the tool's bound (a lower one set from outside stays).
void boundProcessorTime() {
  struct sigaction action {};
  action.sa_handler = outOfTime;
  sigaction(SIGXCPU, &action, nullptr);
  rlimit limit{};
  if (getrlimit(RLIMIT_CPU, &limit) != 0) return;
  if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > kProcessorSeconds) limit.rlim_cur = kProcessorSeconds;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_CPU, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with a message instead of killing the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  boundProcessorTime();
  std::string error;
  const auto options = cdtool::parseCommandLine({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "cd-tool: " << error << "\n"
              << "usage: cd-tool [-b] [-f TEMPLATE] -o OUTPUT [-e EXPRESSION] SCRIPT...\n";
    return 2;
  }
  return cdtool::run(*options, std::cerr);
}
