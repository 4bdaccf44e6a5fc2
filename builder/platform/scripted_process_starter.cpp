/*
 * Records each command, then answers through run, or exit code 0 without it.
 */
#include "platform/scripted_process_starter.h"

namespace corvane {

ProcessEnd ScriptedProcessStarter::exec_wait(const ProcessCommand& command) {
  started_.push_back(command);
  return run ? run(command) : ProcessEnd(0);
}

}  // namespace corvane
