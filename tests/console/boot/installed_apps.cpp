/*
 * Writes the card folder the boot program reads: a raw ConfigRecord in BOOT/CORVANE.CNF and each
 * listed application's folder and files under BOOT. Both public writers build a record with
 * settings and describe, write files through writeFile, and store the record with saveSettings.
 */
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

// The record is zero-initialised first, so every field not set here, including the unused
// application slots, is zero.
ConfigRecord settings(int count, int32_t language, int32_t videoMode) {
  ConfigRecord record{};
  record.formatWord = 1;
  record.displayX = 140;
  record.displayY = 60;
  record.language = language;
  record.videoMode = videoMode;
  record.installedCount = count;
  return record;
}

void describe(InstalledApp& app, const char* title, const char* description, const char* folder,
              const char* startFile) {
  // snprintf cuts each text to its field and always leaves the terminating zero.
  std::snprintf(app.title, sizeof app.title, "%s", title);
  std::snprintf(app.description, sizeof app.description, "%s", description);
  std::snprintf(app.folder, sizeof app.folder, "%s", folder);
  std::snprintf(app.startFile, sizeof app.startFile, "%s", startFile);
}

void saveSettings(const fs::path& card, const ConfigRecord& record) {
  // Writes the record's raw bytes, sizeof record of them, in the layout that
  // BootConsole::savedSettings reads back.
  writeFile(card / "BOOT/CORVANE.CNF", std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

}  // namespace

void writeInstalledApps(const fs::path& card, int count, int32_t language, int32_t videoMode) {
  ConfigRecord record = settings(count, language, videoMode);
  // count must not exceed the record's application table, which this loop indexes.
  for (int i = 0; i < count; ++i) {
    char folder[16], title[sizeof InstalledApp::title], description[48], startFile[24];
    std::snprintf(folder, sizeof folder, "APP%02d", i);
    std::snprintf(title, sizeof title, "Application %02d", i);
    std::snprintf(description, sizeof description, "Description of application %02d", i);
    std::snprintf(startFile, sizeof startFile, "%s.ELF", folder);
    describe(record.apps[i], title, description, folder, startFile);
    // The start file is seven bytes that open with the ELF magic, and DATA.BIN holds the folder
    // name, for example APP03.
    writeFile(card / "BOOT" / folder / startFile, std::string("\x7F" "ELF", 4) + "app");
    writeFile(card / "BOOT" / folder / "DATA.BIN", folder);
  }
  saveSettings(card, record);
}

void writeTestApplication(const fs::path& card, const fs::path& image, const fs::path& data) {
  ConfigRecord record = settings(1, 1, kVideoModePal);
  describe(record.apps[0], "Test application", "Draws a line and reads its data", "TESTAPP", "TESTAPP.ELF");
  saveSettings(card, record);
  fs::create_directories(card / "BOOT/TESTAPP");
  // overwrite_existing lets a second call replace the files.
  fs::copy_file(image, card / "BOOT/TESTAPP/TESTAPP.ELF", fs::copy_options::overwrite_existing);
  fs::copy_file(data, card / "BOOT/TESTAPP/DATA.TXT", fs::copy_options::overwrite_existing);
}
