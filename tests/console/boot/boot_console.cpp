#include "boot_console.h"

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
  ConfigRecord record{};
  record.formatWord = 1;
  record.displayX = 140;
  record.displayY = 60;
  record.language = language;
  record.videoMode = videoMode;
  record.installedCount = count;
  for (int i = 0; i < count; ++i) {
    InstalledApp& app = record.apps[i];
    char folder[16];
    std::snprintf(folder, sizeof folder, "APP%02d", i);
    std::snprintf(app.title, sizeof app.title, "Application %02d", i);
    std::snprintf(app.description, sizeof app.description, "Description of application %02d", i);
    std::snprintf(app.folder, sizeof app.folder, "%s", folder);
    std::snprintf(app.startFile, sizeof app.startFile, "%s.ELF", folder);
    state.write("mc0/BOOT/" + std::string(folder) + "/" + folder + ".ELF", std::string("\x7F" "ELF", 4) + "app");
    state.write("mc0/BOOT/" + std::string(folder) + "/DATA.BIN", folder);
  }
  state.write("mc0/BOOT/CORVANE.CNF", std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

ConfigRecord BootConsole::savedSettings() const {
  ConfigRecord record{};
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
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  return snapshotFolder / name;
}

RunOutcome BootConsole::run(const std::function<void()>& body, uint64_t frameLimit) {
  ConsoleOptions options;
  options.stateFolder = state.path().string();
  options.display = DisplayChoice::Headless;
  options.frameLimit = frameLimit;
  options.timeline = state.write("timeline.txt", timeline).string();
  options.snapshots = snapshots;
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
  return gs.displayed()[static_cast<size_t>(y * gs.mode().width + x)];
}
