#include <common/region.h>
#include <common/settings.h>

#include <sdk/fileio.h>

#include <algorithm>
#include <cstring>

namespace {

// The record's storage; each loadConfig reuses it for the new record.
ConfigRecord record;

void fillDefaults(ConfigRecord& r) {
  const bool europe = regionLetter == 'E';
  std::memset(&r, 0, sizeof r);
  r.formatWord = 1;
  r.displayX = 140;
  r.displayY = europe ? 60 : 110;
  r.language = 0;
  r.videoMode = europe ? kVideoModePalFix : kVideoModeAuto;
}

// A damaged file must not make a reader run past the applications table or past an entry's
// texts: the count is held to the table and every text ends where the writer ends it. A
// language, video mode or picture position the display cannot use takes the default, so that
// texts and picture show and the centring steps stay far from the int32 limits.
void keepWithinBounds(ConfigRecord& r) {
  r.installedCount = std::clamp(r.installedCount, 0, kMaxInstalledApps);
  ConfigRecord defaults;
  fillDefaults(defaults);
  if (r.language != 0 && r.language != 1) r.language = defaults.language;
  if (r.videoMode < kVideoModeAuto || r.videoMode > kVideoModePalFix) r.videoMode = defaults.videoMode;
  if (r.displayX < 0 || r.displayX > kMaxDisplayX) r.displayX = defaults.displayX;
  if (r.displayY < 0 || r.displayY > kMaxDisplayY) r.displayY = defaults.displayY;
  for (InstalledApp& app : r.apps) {
    app.spare1[0] = 0;
    app.spareInt1 = 0;
    app.spare2[0] = 0;
    app.spareInt2 = 0;
  }
}

}  // namespace

ConfigRecord* config = &record;
bool settingsFileUnread = false;

int loadConfig() {
  config = &record;
  // The defaults come first, so that a short file leaves them in the part it does not cover.
  fillDefaults(record);
  const int file = fioOpen(kSettingsPath, FIO_RDONLY);
  // Only a card without the file starts a new list: any other failure leaves the file alone.
  settingsFileUnread = file < 0 && file != FIO_ENOENT;
  if (file < 0) return 0;
  const int read = fioRead(file, &record, sizeof record);
  fioClose(file);
  if (read < 0) {
    fillDefaults(record);
    settingsFileUnread = true;
    return 0;
  }
  keepWithinBounds(record);
  return 0;
}

int saveConfig() {
  if (settingsFileUnread) return kSaveRefused;
  // The record's length is fixed, so a file that is there is written over without first being
  // emptied: a write the card refuses leaves the old record whole.
  int file = fioOpen(kSettingsPath, FIO_WRONLY);
  if (file == FIO_ENOENT) file = fioOpen(kSettingsPath, FIO_WRONLY | FIO_CREAT | FIO_TRUNC);
  if (file < 0) return file;
  const int written = fioWrite(file, config, sizeof *config);
  const int closed = fioClose(file);
  if (written != static_cast<int>(sizeof *config)) return written < 0 ? written : -1;
  return closed < 0 ? closed : 0;
}
