#pragma once

#include <functional>
#include <vector>

#include "platform/process_starter.h"

namespace corvane {

// Process start for tests: records every command and answers with what `run` does, or
// with exit code 0 when no `run` is set.
class ScriptedProcessStarter : public ProcessStarter {
 public:
  ProcessEnd exec_wait(const ProcessCommand& command) override;

  const std::vector<ProcessCommand>& started() const { return started_; }

  std::function<ProcessEnd(const ProcessCommand&)> run;

 private:
  std::vector<ProcessCommand> started_;
};

}  // namespace corvane
