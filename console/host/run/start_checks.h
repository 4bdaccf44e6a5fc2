// What a command line asks of the host, checked before the run starts so that a value the
// console cannot honour ends it at once: the snapshot folder must take files, and a nearly
// full card must have that much room left after the saves already on it.
#pragma once

#include <string>

#include "run/options.h"

// The first value that cannot be honoured, or empty. Makes the snapshot folder when
// snapshots are asked for and it is missing.
std::string checkBeforeRun(const ConsoleOptions& options);
