// What a command line asks of the host, checked before the run makes anything (the state
// folder, the cards' folders) so that a mistake ends it at once and leaves nothing behind: the
// timeline must read and parse, the media it and the options name must be there, the snapshot
// folder must take files, and a nearly full card must have that much room left after the saves
// already on it.
#pragma once

#include <vector>

#include "run/options.h"
#include "run/timeline.h"

// The timeline's events. Throws RunEnded (usage) at the first value that cannot be honoured.
// Makes the snapshot folder, last, when snapshots are asked for and it is missing.
std::vector<TimelineEvent> checkBeforeRun(const ConsoleOptions& options);
