// Failures a test plans on the running console's storage before the code it checks runs.
#pragma once

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "run/console.h"

struct PlannedFault {
  std::string where;  // a device name or a program's path
  StorageCall call;
  int nth;
  int error;
};

inline void planFaults(const std::vector<PlannedFault>& faults) {
  for (const PlannedFault& fault : faults) Console::current().faults.fail(fault.where, fault.call, fault.nth, fault.error);
}

// The ways a save of the settings file can fail, each named: at its open, its write or the card's
// count of its room.
inline std::vector<std::pair<const char*, PlannedFault>> settingsSaveFaults() {
  const std::string settings = "mc0:/BOOT/CORVANE.CNF";
  return {{"open", {settings, StorageCall::Open, 1, -EIO}},
          {"write", {settings, StorageCall::Write, 1, -EIO}},
          {"room count", {"mc0", StorageCall::CountRoom, 1, -EIO}}};
}
