#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"
#include "platform/process_starter.h"

namespace corvane {

// Starts processes on this host with posix_spawn; paths go through the drive map.
class HostProcessStarter : public ProcessStarter {
 public:
  explicit HostProcessStarter(DriveMap drives) : drives_(std::move(drives)) {}

  ProcessEnd exec_wait(const ProcessCommand& command) override;

 private:
  DriveMap drives_;
};

// The arguments of a command line: its words, split at blanks and tabs.
std::vector<std::string> split_command_line(std::string_view command_line);

}  // namespace corvane
