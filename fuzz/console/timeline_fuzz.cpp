// The console's timeline parser on a random script. An accepted script gives events in frame
// order, within the last frame a line may name (a tap's release two frames later), and every
// button event names at least one button; a refused one gets a short message, however long
// the word it names.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "run/timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<TimelineEvent> events;
  if (const std::string error = parseTimeline(script, events); !error.empty()) {
    if (error.size() > 200) __builtin_trap();
    return 0;
  }
  uint64_t previous = 0;
  for (const TimelineEvent& event : events) {
    const bool buttons = event.kind == EventKind::Press || event.kind == EventKind::Release;
    if (event.frame < previous || event.frame > 0xFFFFFFFFull + 2 || (buttons && event.buttons == 0))
      __builtin_trap();
    previous = event.frame;
  }
  return 0;
}
