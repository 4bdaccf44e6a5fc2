// Failures a test plans on the running console's storage before the code it checks runs.
#pragma once

#include <string>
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
