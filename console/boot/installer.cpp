#include <boot/disc_drive.h>
#include <boot/install_plan.h>
#include <boot/install_script.h>
#include <boot/installer.h>

#include <common/devices.h>
#include <common/settings.h>

#include <sdk/fileio.h>
#include <sdk/filexio.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// What the install under way writes, found before its first write.
InstallPlan plan;

// Copies one file named by a checked script path from the medium into the application folder.
int copyScriptFile(const char* scriptPath, const char* root) {
  char source[kInstallPathSize] = "";
  entrySourcePath(scriptPath, root, source);
  char destination[kInstallPathSize] = "";
  entryCardPath(scriptPath, destination);
  return copyFile(source, destination);
}

// Writes a text of at most maxChars characters into the bytes of a record from `offset` on,
// zero-terminated when it is shorter; the field behind is written after it.
void putText(InstalledApp& app, size_t offset, size_t maxChars, const char* text) {
  const size_t length = strnlen(text, maxChars);
  char* bytes = reinterpret_cast<char*>(&app) + offset;
  std::memcpy(bytes, text, length);
  if (length < maxChars) bytes[length] = 0;
}

// The title and description are cut as their fields end: the terminating zeros of spare1 and
// spareInt1 end a title of 25 and a description of 102 characters, and spare1 keeps what a
// longer title left in it. The folder and start file's name fit their fields whole, as the
// entry's check makes sure; spare2 and spareInt2 end them at full length.
void fillRecord(InstalledApp& app, const ScriptEntry& entry) {
  char folder[kScriptTextSize] = "";
  appendUntil(entry.startPath, '\\', folder, sizeof folder);
  char startFile[kScriptTextSize] = "";
  appendAfterChar(entry.startPath, '\\', startFile, sizeof startFile);
  putText(app, offsetof(InstalledApp, title), sizeof app.title + sizeof app.spare1 - 1, entry.title);
  app.spare1[0] = 0;
  putText(app, offsetof(InstalledApp, description), sizeof app.description, entry.description);
  app.spareInt1 = 0;
  app.device = 0;
  putText(app, offsetof(InstalledApp, folder), sizeof app.folder, folder);
  app.spare2[0] = 0;
  putText(app, offsetof(InstalledApp, startFile), sizeof app.startFile, startFile);
  app.spareInt2 = 0;
}

// Everything known before the first write: the settings can be saved, the entry's check, its
// sources, the room its files take on the card, less the installed files they replace, and
// each file's own space test.
int prepareInstall(int index, const char* root, int target) {
  if (settingsFileUnread || index < 0 || index >= ScriptTable.count || target < 0 ||
      target > config->installedCount || target >= kMaxInstalledApps)
    return kCopyUnwritable;
  const ScriptEntry& entry = ScriptTable.entries[index];
  if (const int32_t refusal = checkScriptEntry(entry)) return refusal;
  if (const int32_t missing = planInstall(entry, root, plan)) return missing;
  const int64_t freeKB = std::max(DeviceTable[kDeviceCard1].freeKB, 0);
  if (plannedKB(entry, plan) > freeKB || !eachFilePassesSpaceTest(plan)) return kCopyNoSpace;
  return kCopyDone;
}

// Writes the planned files in the plan's order. A card path the script names twice is written
// once: both name the same source, so the card ends as the script order would leave it.
int copyApplication(const ScriptEntry& entry, const char* root) {
  char folderPath[kAppFolderPathSize];
  // The folder is there already on an upgrade; a real problem fails the first copy.
  if (entryFolderPath(entry, folderPath)) fioMkdir(folderPath);
  int result = kCopyDone;
  for (int i = 0; result == kCopyDone && i < plan.writeCount; ++i)
    result = copyScriptFile(entryFile(entry, plan.writeOrder[i]), root);
  return result;
}

// Records the application in record target and saves the settings. A save that fails gives
// kCopyUnwritable: the record goes back as it was, and the settings file as far as it can, with
// the old record written again or, when the plan found no settings file, the file this save
// made deleted.
int recordApplication(const ScriptEntry& entry, int32_t target) {
  const InstalledApp previous = config->apps[target];
  const int32_t previousCount = config->installedCount;
  fillRecord(config->apps[target], entry);
  if (target == config->installedCount) ++config->installedCount;
  if (saveConfig() == 0) return kCopyDone;
  config->apps[target] = previous;
  config->installedCount = previousCount;
  if (plan.settingsThere)
    saveConfig();
  else
    fileXioRemove(kSettingsPath);
  return kCopyUnwritable;
}

}  // namespace

int32_t installApplication(int32_t index, const char* root, int32_t target) {
  int result = prepareInstall(index, root, target);
  if (result == kCopyDone) {
    const ScriptEntry& entry = ScriptTable.entries[index];
    result = copyApplication(entry, root);
    if (result == kCopyDone) result = recordApplication(entry, target);
    if (result != kCopyDone) removeCreatedFiles(entry, plan);
  }
  stopDisc();
  return result;
}
