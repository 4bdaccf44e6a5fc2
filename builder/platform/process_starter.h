#pragma once

#include <optional>
#include <string>

namespace corvane {

// A program to start: its file, the command line it gets and the folder it runs in.
struct ProcessCommand {
  std::string program;       // Windows-form full path of the program file
  std::string command_line;  // as the builder writes it; its first word names the program
  std::string folder;        // Windows-form working folder
  bool operator==(const ProcessCommand&) const = default;
};

// How a started process ended: its exit code, or nothing when it could not be started or
// did not end by itself.
using ExitStatus = std::optional<int>;

// Starts processes for the builder.
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program hidden in the given folder, with the command line split into
  // arguments at blanks, and waits without limit until it has ended. The process inherits
  // the builder's handles and environment. No shell takes part, so nothing in the command
  // line can change which program runs or add a command.
  virtual ExitStatus exec_wait(const ProcessCommand& command) = 0;
};

}  // namespace corvane
