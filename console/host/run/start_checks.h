// What a command line asks of the host, checked before the run makes anything (the state
// folder, the cards' folders) so that a mistake ends it at once and leaves nothing behind: the
// timeline must read and parse, the media it and the options name must be there, and a nearly
// full card must have that much room left after the saves already on it. The snapshot folder is
// made, and must take files, once those checks and the window's have passed.
#pragma once

#include <memory>
#include <vector>

#include "run/options.h"
#include "run/timeline.h"
#include "storage/device.h"

// What the checks read and open: the timeline's events, and the disc and USB storage the options
// put in at the start (none when they name none).
struct CheckedStart {
  std::vector<TimelineEvent> events;
  std::unique_ptr<Device> disc;
  std::unique_ptr<Device> usb;
};

// Throws RunEnded (usage) at the first value that cannot be honoured.
CheckedStart checkBeforeRun(const ConsoleOptions& options);

// Makes the snapshot folder when snapshots are asked for and it is missing, and checks that it
// takes files. Throws RunEnded (usage) when it cannot be made or written.
void makeSnapshotFolder(const ConsoleOptions& options);
