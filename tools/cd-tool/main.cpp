// cd-tool: makes a raw MODE2/2352 disc image by running a Lua disc script.
#include "command_line.h"
#include "run.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with a message instead of killing the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  const auto options = cdtool::parseCommandLine({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "cd-tool: " << error << "\n"
              << "usage: cd-tool [-b] [-f TEMPLATE] -o OUTPUT [-e EXPRESSION] SCRIPT...\n";
    return 2;
  }
  return cdtool::run(*options, std::cerr);
}
