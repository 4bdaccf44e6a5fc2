#include "run/start_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "run/media_paths.h"
#include "run/run_end.h"
#include "storage/device_path.h"
#include "storage/memory_cards.h"

namespace fs = std::filesystem;

namespace {

// A file made and removed again shows that the folder takes files; access() would not
// tell a read-only file system from a writable one for the superuser.
std::string checkSnapshotFolder(const ConsoleOptions& options) {
  if (options.snapshots.empty()) return {};
  std::error_code error;
  fs::create_directories(options.snapshotFolder, error);
  const std::string shown = shownHostText(options.snapshotFolder);
  if (error) return "cannot make the snapshot folder " + shown + ": " + error.message();
  std::string probe = (fs::path(options.snapshotFolder) / ".corvane-write-check-XXXXXX").string();
  const int file = mkstemp(probe.data());
  if (file < 0) return "cannot write snapshots to " + shown + ": " + std::strerror(errno);
  close(file);
  unlink(probe.c_str());
  return {};
}

// The media the timeline inserts are checked before the run, so that a mistyped path is
// reported with its line at once rather than when its frame comes.
void checkTimelineMedia(const std::vector<TimelineEvent>& events) {
  for (const TimelineEvent& event : events) {
    std::string problem;
    if (event.kind == EventKind::DiscInsert) problem = discPathProblem(event.path);
    if (event.kind == EventKind::UsbInsert) problem = usbPathProblem(event.path);
    if (!problem.empty()) usageError("timeline line " + std::to_string(event.line) + ": " + problem);
  }
}

// Far more than any script of events needs.
constexpr size_t kTimelineLimit = 1024 * 1024;

// The timeline file, a regular file of at most kTimelineLimit bytes: a device or a pipe
// could give bytes without end or none at all.
std::vector<TimelineEvent> readTimeline(const std::string& path) {
  std::vector<TimelineEvent> events;
  if (path.empty()) return events;
  std::error_code error;
  if (!fs::is_regular_file(path, error)) usageError("the timeline is not a regular file: " + shownHostText(path));
  std::ifstream file(path, std::ios::binary);
  std::string text(kTimelineLimit + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.bad() || !file.is_open()) usageError("cannot read the timeline " + shownHostText(path));
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kTimelineLimit) usageError("the timeline is larger than 1 MiB: " + shownHostText(path));
  std::istringstream script(text);
  if (std::string problem = parseTimeline(script, events); !problem.empty()) usageError(problem);
  checkTimelineMedia(events);
  return events;
}

std::string checkCardRoom(const ConsoleOptions& options) {
  for (int card = 0; card < 2; ++card) {
    const CardCondition& condition = options.cards[card];
    if (!condition.freeKB) continue;
    const std::string name = "mc" + std::to_string(card);
    const fs::path folder = fs::path(options.stateFolder) / name;
    const std::optional<int> room = roomAfterSavesKB(folder, condition.kind);
    const std::string shown = shownHostText(folder.string());
    if (!room) return "cannot count the room left in " + shown;
    if (*condition.freeKB > *room)
      return "bad value for --" + name + "-free: more than the " + std::to_string(*room) + " KB that " + shown +
             " has left after its saves";
  }
  return {};
}

}  // namespace

CheckedStart checkBeforeRun(const ConsoleOptions& options) {
  CheckedStart start{readTimeline(options.timeline), nullptr, nullptr};
  if (!options.disc.empty()) start.disc = openDisc(options.disc);
  if (!options.usb.empty()) start.usb = openUsb(options.usb);
  if (std::string problem = checkCardRoom(options); !problem.empty()) usageError(problem);
  return start;
}

void makeSnapshotFolder(const ConsoleOptions& options) {
  if (std::string problem = checkSnapshotFolder(options); !problem.empty()) usageError(problem);
}
