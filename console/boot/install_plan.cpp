#include <boot/card_lookup.h>
#include <boot/install_plan.h>
#include <boot/installer.h>

#include <common/settings.h>

#include <sdk/fileio.h>
#include <sdk/filexio.h>

#include <cstring>

namespace {

constexpr char kAppsFolder[] = "mc0:/BOOT/";
constexpr char kBootFolder[] = "mc0:/BOOT";

int64_t kilobytes(int32_t bytes) { return (static_cast<int64_t>(bytes) + 1023) / 1024; }

// Kilobytes a folder's entries take, "." and ".." included: two entries to a kilobyte.
int64_t entryKB(int entries) { return (entries + 1) / 2; }

// Entries a folder lists, "." and ".." included; -1 when it does not open.
int folderEntries(const char* path) {
  const int folder = fioDopen(path);
  if (folder < 0) return -1;
  FioDirent dirent{};
  int entries = 0;
  while (fioDread(folder, &dirent) > 0) ++entries;
  fioDclose(folder);
  return entries;
}

bool sameCardPathEarlier(const ScriptEntry& entry, int k, const char* cardPath) {
  for (int earlier = 0; earlier < k; ++earlier) {
    char other[kInstallPathSize] = "";
    entryCardPath(entryFile(entry, earlier), other);
    if (std::strcmp(other, cardPath) == 0) return true;
  }
  return false;
}

// Plans the file k of the entry; false when the card cannot tell whether it holds a file at its
// card path, which the clean-up after a failure would then take for one the install made.
bool planFile(const ScriptEntry& entry, int k, int32_t size, PlannedFile& file) {
  char cardPath[kInstallPathSize] = "";
  entryCardPath(entryFile(entry, k), cardPath);
  file = PlannedFile{size, false, 0, !sameCardPathEarlier(entry, k, cardPath)};
  const CardLookup held = lookUpCardFile(cardPath, file.replacedSize);
  file.replaces = held == kCardThere;
  return held != kCardUnknown;
}

// Whether the copy can make a file at a card path: no folder has its name, and the folder it
// goes into is the application folder, which the install makes, or one the card holds. A look
// that cannot tell counts as no.
bool cardPathTakesFile(const char* cardPath, const char* folderPath) {
  if (lookUpCardFolder(cardPath) != kCardMissing) return false;
  const size_t length = static_cast<size_t>(std::strrchr(cardPath, '/') - cardPath);
  if (length == std::strlen(folderPath) && std::strncmp(cardPath, folderPath, length) == 0) return true;
  char parent[kInstallPathSize] = "";
  std::memcpy(parent, cardPath, length);
  return lookUpCardFolder(parent) == kCardThere;
}

// A file that takes no more kilobytes than the installed file it replaces: writing it frees room
// or leaves it as it was.
bool freesRoom(const PlannedFile& file) {
  return file.replaces && kilobytes(file.size) <= kilobytes(file.replacedSize);
}

void orderWrites(InstallPlan& plan) {
  constexpr bool kGroups[] = {true, false};  // files that free room, then the others
  plan.writeCount = 0;
  for (const bool firstGroup : kGroups)
    for (int k = 0; k < plan.fileCount; ++k)
      if (plan.files[k].first && freesRoom(plan.files[k]) == firstGroup) plan.writeOrder[plan.writeCount++] = k;
}

// Kilobytes a folder's entries grow by when it gains names.
int64_t entryGrowthKB(int held, int added) { return entryKB(held + added) - entryKB(held); }

// Whether a planned file writes a name the card does not hold.
bool addsName(const PlannedFile& file) { return file.first && !file.replaces; }

// The card folder a script path's file goes into: its card path up to the last slash.
void entryCardFolder(const char* scriptPath, char (&folder)[kInstallPathSize]) {
  entryCardPath(scriptPath, folder);
  *std::strrchr(folder, '/') = 0;
}

// New names among the plan's files from, ..., to - 1 that go into the card folder `folder`.
int newNamesIn(const ScriptEntry& entry, const InstallPlan& plan, int from, int to, const char* folder) {
  int names = 0;
  for (int k = from; k < to; ++k) {
    if (!addsName(plan.files[k])) continue;
    char other[kInstallPathSize] = "";
    entryCardFolder(entryFile(entry, k), other);
    if (std::strcmp(other, folder) == 0) ++names;
  }
  return names;
}

// Kilobytes the entries of new names add to each folder they go into, counted once per folder
// at its first new name: the application folder and each of its subfolders that the card holds.
// The application folder, when the card does not hold it, is made with its own "." and "..".
int64_t folderEntriesKB(const ScriptEntry& entry, const InstallPlan& plan) {
  int64_t needed = 0;
  for (int k = 0; k < plan.fileCount; ++k) {
    if (!addsName(plan.files[k])) continue;
    char folder[kInstallPathSize] = "";
    entryCardFolder(entryFile(entry, k), folder);
    if (newNamesIn(entry, plan, 0, k, folder) > 0) continue;
    const int names = newNamesIn(entry, plan, k, plan.fileCount, folder);
    const int held = folderEntries(folder);
    needed += held < 0 ? entryGrowthKB(0, 2 + names) : entryGrowthKB(held, names);
  }
  return needed;
}

// Kilobytes the entries of mc0:/BOOT grow by: a new application folder and a new settings file
// take an entry each.
int64_t bootEntriesKB(const ScriptEntry& entry, bool newSettings) {
  char folderPath[kAppFolderPathSize];
  const bool newFolder = !entryFolderPath(entry, folderPath) || lookUpCardFolder(folderPath) != kCardThere;
  const int boot = folderEntries(kBootFolder);
  return entryGrowthKB(boot < 2 ? 2 : boot, (newFolder ? 1 : 0) + (newSettings ? 1 : 0));
}

// Kilobytes the settings save after the copy takes beyond the settings file it writes over. A
// save into a larger file frees no room, so it counts as taking none.
int64_t settingsKB(const InstallPlan& plan) {
  const int64_t held = plan.settingsThere ? kilobytes(plan.settingsSize) : 0;
  const int64_t grown = kilobytes(static_cast<int32_t>(sizeof(ConfigRecord))) - held;
  return grown > 0 ? grown : 0;
}

}  // namespace

int entryFileCount(const ScriptEntry& entry) { return 1 + entry.fileCount; }

const char* entryFile(const ScriptEntry& entry, int k) { return k == 0 ? entry.startPath : entry.filesToCopy[k - 1]; }

void entrySourcePath(const char* scriptPath, const char* root, char (&source)[kInstallPathSize]) {
  appendUntil(root, 0, source, sizeof source);
  appendUntil(scriptPath, 0, source, sizeof source);
  if (std::strncmp(root, "cdrom", 5) == 0)
    replaceChar(source, '/', '\\');
  else
    replaceChar(source, '\\', '/');
}

void entryCardPath(const char* scriptPath, char (&destination)[kInstallPathSize]) {
  appendUntil(kAppsFolder, 0, destination, sizeof destination);
  appendUntil(scriptPath, 0, destination, sizeof destination);
  replaceChar(destination, '\\', '/');
}

bool entryFolderPath(const ScriptEntry& entry, char (&path)[kAppFolderPathSize]) {
  char folder[kScriptTextSize] = "";
  appendUntil(entry.startPath, '\\', folder, sizeof folder);
  return applicationFolderPath(folder, path);
}

int32_t planInstall(const ScriptEntry& entry, const char* root, InstallPlan& plan) {
  char folderPath[kAppFolderPathSize];
  if (!entryFolderPath(entry, folderPath)) return kCopyUnwritable;
  // The settings save after the copy writes over the file that is there or makes a new one. It
  // could do neither where a folder has the name, which does not open as a file, and a look
  // that cannot tell would leave the clean-up after a failed save guessing.
  const CardLookup settings = lookUpCardFile(kSettingsPath, plan.settingsSize);
  if (settings == kCardUnknown) return kCopyUnwritable;
  plan.settingsThere = settings == kCardThere;
  plan.fileCount = entryFileCount(entry);
  for (int k = 0; k < plan.fileCount; ++k) {
    char source[kInstallPathSize] = "";
    entrySourcePath(entryFile(entry, k), root, source);
    int32_t size = 0;
    if (fileSize(source, size) != kCopyDone) return kCopySourceMissing;
    char cardPath[kInstallPathSize] = "";
    entryCardPath(entryFile(entry, k), cardPath);
    if (!cardPathTakesFile(cardPath, folderPath) || !planFile(entry, k, size, plan.files[k])) return kCopyUnwritable;
  }
  orderWrites(plan);
  return kCopyDone;
}

int64_t plannedKB(const ScriptEntry& entry, const InstallPlan& plan) {
  int64_t needed = 0;
  for (int k = 0; k < plan.fileCount; ++k) {
    const PlannedFile& file = plan.files[k];
    if (file.first) needed += kilobytes(file.size) - (file.replaces ? kilobytes(file.replacedSize) : 0);
  }
  needed += settingsKB(plan);
  return needed + folderEntriesKB(entry, plan) + bootEntriesKB(entry, !plan.settingsThere);
}

bool eachFilePassesSpaceTest(const InstallPlan& plan) {
  for (int i = 0; i < plan.writeCount; ++i)
    if (!passesSpaceTest(plan.files[plan.writeOrder[i]].size)) return false;
  return true;
}

void removeCreatedFiles(const ScriptEntry& entry, const InstallPlan& plan) {
  for (int k = 0; k < plan.fileCount; ++k) {
    if (plan.files[k].replaces || !plan.files[k].first) continue;
    char cardPath[kInstallPathSize] = "";
    entryCardPath(entryFile(entry, k), cardPath);
    fileXioRemove(cardPath);
  }
}
