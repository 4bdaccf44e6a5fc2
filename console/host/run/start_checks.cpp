#include "run/start_checks.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "storage/memory_cards.h"

namespace fs = std::filesystem;

namespace {

// A file made and removed again shows that the folder takes files; access() would not
// tell a read-only file system from a writable one for the superuser.
std::string checkSnapshotFolder(const ConsoleOptions& options) {
  if (options.snapshots.empty()) return {};
  std::error_code error;
  fs::create_directories(options.snapshotFolder, error);
  if (error) return "cannot make the snapshot folder " + options.snapshotFolder + ": " + error.message();
  std::string probe = (fs::path(options.snapshotFolder) / ".corvane-write-check-XXXXXX").string();
  const int file = mkstemp(probe.data());
  if (file < 0) return "cannot write snapshots to " + options.snapshotFolder + ": " + std::strerror(errno);
  close(file);
  unlink(probe.c_str());
  return {};
}

std::string checkCardRoom(const ConsoleOptions& options) {
  for (int card = 0; card < 2; ++card) {
    const CardCondition& condition = options.cards[card];
    if (!condition.freeKB) continue;
    const std::string name = "mc" + std::to_string(card);
    const fs::path folder = fs::path(options.stateFolder) / name;
    const int room = roomAfterSavesKB(folder, condition.kind);
    if (*condition.freeKB > room)
      return "bad value for --" + name + "-free: more than the " + std::to_string(room) + " KB that " +
             folder.string() + " has left after its saves";
  }
  return {};
}

}  // namespace

std::string checkBeforeRun(const ConsoleOptions& options) {
  std::string problem = checkCardRoom(options);
  return problem.empty() ? checkSnapshotFolder(options) : problem;
}
