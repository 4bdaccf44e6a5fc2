#include <boot/disc_drive.h>
#include <boot/install_script.h>
#include <boot/installer.h>

#include <common/settings.h>

#include <sdk/fileio.h>
#include <sdk/filexio.h>

#include <cstddef>
#include <cstring>

namespace {

// Room for a device root or "mc0:/BOOT/" followed by a script path of 255 characters.
constexpr size_t kPathSize = 320;
constexpr char kAppsFolder[] = "mc0:/BOOT/";

// The medium's file a checked script path names; the root decides the separator.
void sourcePath(const char* scriptPath, const char* root, char (&source)[kPathSize]) {
  appendUntil(root, 0, source, sizeof source);
  appendUntil(scriptPath, 0, source, sizeof source);
  if (std::strncmp(root, "cdrom", 5) == 0)
    replaceChar(source, '/', '\\');
  else
    replaceChar(source, '\\', '/');
}

int testScriptSource(const char* scriptPath, const char* root) {
  char source[kPathSize] = "";
  sourcePath(scriptPath, root, source);
  return testSource(source);
}

// Copies one file named by a checked script path from the medium into the application folder;
// the card always takes slashes.
int copyScriptFile(const char* scriptPath, const char* root) {
  char source[kPathSize] = "";
  sourcePath(scriptPath, root, source);
  char destination[kPathSize] = "";
  appendUntil(kAppsFolder, 0, destination, sizeof destination);
  appendUntil(scriptPath, 0, destination, sizeof destination);
  replaceChar(destination, '\\', '/');
  return copyFile(source, destination);
}

// Runs action on the entry's start file, then on each file to copy, up to the first that
// fails: that result, or kCopyDone.
template <typename Action>
int eachEntryFile(const ScriptEntry& entry, Action action) {
  int result = action(entry.startPath);
  for (int k = 0; result == kCopyDone && k < entry.fileCount; ++k) result = action(entry.filesToCopy[k]);
  return result;
}

// Writes a text of at most maxChars characters into the bytes of a record from `offset` on,
// zero-terminated when it is shorter; the field behind is written after it.
void putText(InstalledApp& app, size_t offset, size_t maxChars, const char* text) {
  const size_t length = strnlen(text, maxChars);
  char* bytes = reinterpret_cast<char*>(&app) + offset;
  std::memcpy(bytes, text, length);
  if (length < maxChars) bytes[length] = 0;
}

// The texts are cut as their fields end: the terminating zeros of spare1, spareInt1, spare2
// and spareInt2 end a title of 25, a description of 102, a folder of 50 and a start file name
// of 52 characters. spare1 and spare2 keep what a longer title or folder left in them.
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
  putText(app, offsetof(InstalledApp, folder), sizeof app.folder + sizeof app.spare2 - 1, folder);
  app.spare2[0] = 0;
  putText(app, offsetof(InstalledApp, startFile), sizeof app.startFile, startFile);
  app.spareInt2 = 0;
}

int copyApplication(int index, const char* root, int target) {
  if (index < 0 || index >= ScriptTable.count || target < 0 || target > config->installedCount ||
      target >= kMaxInstalledApps)
    return kCopyUnwritable;
  const ScriptEntry& entry = ScriptTable.entries[index];
  if (const int32_t refusal = checkScriptEntry(entry)) return refusal;
  // Every source opens before the first write, so a missing one leaves the card as it was.
  if (const int missing = eachEntryFile(entry, [root](const char* path) { return testScriptSource(path, root); }))
    return missing;
  char folder[kScriptTextSize] = "";
  appendUntil(entry.startPath, '\\', folder, sizeof folder);
  char folderPath[kPathSize] = "";
  appendUntil(kAppsFolder, 0, folderPath, sizeof folderPath);
  appendUntil(folder, 0, folderPath, sizeof folderPath);
  fioMkdir(folderPath);  // exists already on an upgrade; a real problem fails the first copy
  return eachEntryFile(entry, [root](const char* path) { return copyScriptFile(path, root); });
}

bool settingsFileThere() {
  const int file = fioOpen(kSettingsPath, FIO_RDONLY);
  if (file < 0) return false;
  fioClose(file);
  return true;
}

// Records the application in record target and saves the settings. A save that fails gives
// kCopyUnwritable: the record goes back as it was, and the settings file as far as it can, with
// the old record written again or the file this save made deleted.
int recordApplication(const ScriptEntry& entry, int32_t target) {
  const InstalledApp previous = config->apps[target];
  const int32_t previousCount = config->installedCount;
  const bool hadSettings = settingsFileThere();
  fillRecord(config->apps[target], entry);
  if (target == config->installedCount) ++config->installedCount;
  if (saveConfig() == 0) return kCopyDone;
  config->apps[target] = previous;
  config->installedCount = previousCount;
  if (hadSettings)
    saveConfig();
  else
    fileXioRemove(kSettingsPath);
  return kCopyUnwritable;
}

}  // namespace

int32_t installApplication(int32_t index, const char* root, int32_t target) {
  int result = copyApplication(index, root, target);
  if (result == kCopyDone) result = recordApplication(ScriptTable.entries[index], target);
  stopDisc();
  return result;
}
