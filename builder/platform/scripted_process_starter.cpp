#include "platform/scripted_process_starter.h"

namespace corvane {

ExitStatus ScriptedProcessStarter::exec_wait(const ProcessCommand& command) {
  started_.push_back(command);
  return run ? run(command) : ExitStatus(0);
}

}  // namespace corvane
