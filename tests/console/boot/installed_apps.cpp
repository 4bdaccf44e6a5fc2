#include "installed_apps.h"

#include <common/settings.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

void writeInstalledApps(const fs::path& card, int count, int32_t language, int32_t videoMode) {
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
    writeFile(card / "BOOT" / folder / (std::string(folder) + ".ELF"), std::string("\x7F" "ELF", 4) + "app");
    writeFile(card / "BOOT" / folder / "DATA.BIN", folder);
  }
  writeFile(card / "BOOT/CORVANE.CNF", std::string(reinterpret_cast<const char*>(&record), sizeof record));
}
