// The settings record: display offsets, language, video mode and the installed applications,
// stored byte for byte as the settings file "mc0:/BOOT/CORVANE.CNF".
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr const char* kSettingsPath = "mc0:/BOOT/CORVANE.CNF";
inline constexpr int kMaxInstalledApps = 50;

// Values of ConfigRecord::videoMode.
inline constexpr int32_t kVideoModeAuto = 0;
inline constexpr int32_t kVideoModeNtsc = 1;
inline constexpr int32_t kVideoModePal = 2;
inline constexpr int32_t kVideoModePalFix = 3;

// The largest picture position the display takes: a 12-bit horizontal and an 11-bit vertical
// field, from 0. loadConfig gives a position outside them the default.
inline constexpr int32_t kMaxDisplayX = 0xFFF;
inline constexpr int32_t kMaxDisplayY = 0x7FF;

// One installed application, 316 bytes. Each text ends at its first zero byte, at the latest
// at the first byte of the field behind it.
struct InstalledApp {
  char title[25];
  char spare1[25];        // empty text; its first byte ends a 25-character title
  char description[102];
  int32_t spareInt1;      // 0
  int32_t device;         // device number of the device holding the application (always 0)
  char folder[50];        // the application folder's name
  char spare2[50];        // empty text; its first byte ends a 50-character folder name
  char startFile[52];     // the start file's name within the folder
  int32_t spareInt2;      // 0
};

// The whole record, 15,868 bytes, 32-bit integers little-endian as on the console.
struct ConfigRecord {
  int32_t formatWord;      // 1; nothing reads it
  int32_t displayX;        // horizontal picture position
  int32_t displayY;        // vertical picture position
  int32_t language;        // 0 Italian, 1 English
  int32_t spareWord;       // 0; nothing reads it
  int32_t videoMode;       // kVideoMode...
  int32_t installedCount;  // apps in use, 0 to 50
  InstalledApp apps[kMaxInstalledApps];
  int32_t spareWords[10];  // 0; nothing reads them
};

static_assert(sizeof(InstalledApp) == 316);
static_assert(offsetof(InstalledApp, spare1) == 25 && offsetof(InstalledApp, description) == 50);
static_assert(offsetof(InstalledApp, spareInt1) == 152 && offsetof(InstalledApp, device) == 156);
static_assert(offsetof(InstalledApp, folder) == 160 && offsetof(InstalledApp, spare2) == 210);
static_assert(offsetof(InstalledApp, startFile) == 260 && offsetof(InstalledApp, spareInt2) == 312);
static_assert(sizeof(ConfigRecord) == 15868);
static_assert(offsetof(ConfigRecord, apps) == 28 && offsetof(ConfigRecord, spareWords) == 15828);

// The current record; every reader looks it up at each use. loadConfig replaces its contents.
extern ConfigRecord* config;

// Whether the last loadConfig found a settings file that it could not open or read. The
// record then holds the defaults, and saveConfig refuses: the file keeps the list it holds.
extern bool settingsFileUnread;

// saveConfig's answer when it writes nothing because the settings file could not be read.
inline constexpr int kSaveRefused = -1;

// Makes a new current record from the settings file, or from the region's defaults when the
// card has no settings file or the file cannot be opened or read. Always 0.
int loadConfig();
// Writes the current record to the settings file: over the old record in place when the file is
// there, so that it keeps its bytes until the new ones are taken, else into a new file. 0 when
// the whole record was written, else negative.
int saveConfig();
