/*
 * Test fixture methods that prepare memory card 1 and the controller timeline, then run a body on
 * a headless simulated console through runProgram. installApps, at and snapshot must come before
 * run, which writes the collected timeline to a file in the state folder and passes the snapshot
 * frames and folder in its options. startUp and shown are called from inside the running body.
 */
#include "boot_console.h"

#include "installed_apps.h"

#include <boot/main_menu.h>
#include <boot/start_up.h>

#include <common/display.h>
#include <common/pad.h>
#include <common/texts.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace fs = std::filesystem;

void BootConsole::installApps(int count, int32_t language, int32_t videoMode) {
  writeInstalledApps(card(), count, language, videoMode);
}

ConfigRecord BootConsole::savedSettings() const {
  ConfigRecord record{};
  // A missing file leaves the record all zero; a shorter one fills only its leading bytes.
  std::ifstream(card() / "BOOT/CORVANE.CNF", std::ios::binary).read(reinterpret_cast<char*>(&record), sizeof record);
  return record;
}

void BootConsole::at(uint64_t frame, const std::string& command) {
  timeline += std::to_string(frame) + " " + command + "\n";
}

void BootConsole::snapshot(const std::string& name, std::set<uint64_t> frames) {
  snapshotFolder = fs::path(CORVANE_RENDER_DIR) / "boot" / name;
  fs::remove_all(snapshotFolder);
  fs::create_directories(snapshotFolder);
  snapshots = std::move(frames);
}

fs::path BootConsole::snapshotFile(uint64_t frame) const {
  char name[32];
  // Six digits, zero padded: frame 120 gives frame-000120.png.
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  return snapshotFolder / name;
}

RunOutcome BootConsole::run(const std::function<void()>& body, uint64_t frameLimit) {
  ConsoleOptions options;
  options.stateFolder = state.path().string();
  options.cards[0] = cards[0];
  options.cards[1] = cards[1];
  options.display = DisplayChoice::Headless;
  options.frameLimit = frameLimit;
  options.timeline = state.write("timeline.txt", timeline).string();
  options.snapshots = snapshots;
  // Without a snapshot call, the pictures go to the state folder.
  options.snapshotFolder = snapshotFolder.empty() ? state.path().string() : snapshotFolder.string();
  return runProgram(options, [&body] {
    body();
    return 0;
  });
}

void BootConsole::startUp(GsDriver& context) {
  padState = {};
  listScrollTop = 0;
  ASSERT_TRUE(startConsole());
  setupDisplay(context);
  setupLanguages();
  ASSERT_LT(console().clock.frame(), kStartedFrame);
}

uint32_t BootConsole::shown(int x, int y) {
  const GraphicsSynthesizer& gs = console().gs;
  // The buffer is row-major: at width 640, (10, 2) is element 1290.
  return gs.displayed()[static_cast<size_t>(y * gs.mode().width + x)];
}
