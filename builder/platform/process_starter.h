#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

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

// A process's end and the first line it wrote to its error output.
struct ProcessEnd {
  // The longest part of the first error line that is kept, in bytes.
  static constexpr std::size_t kErrorLineLimit = 1024;

  ProcessEnd(ExitStatus exit_status = std::nullopt, std::string error_line = {})
      : status(exit_status), first_error_line(std::move(error_line)) {}

  ExitStatus status;
  std::string first_error_line;  // without its line end, as the process wrote it
};

// Starts processes for the builder.
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program hidden in the given folder, with the command line split into
  // arguments at blanks, and waits without limit until it has ended. The process inherits
  // the builder's environment and its handles but the error output, which the builder reads
  // for its first line. No shell takes part, so nothing in the command line can change which
  // program runs or add a command.
  virtual ProcessEnd exec_wait(const ProcessCommand& command) = 0;
};

}  // namespace corvane
