// What installing a script entry writes onto memory card 1, found before the first write: the
// card path and size of each of its files, the installed files they replace, the order they are
// written in, and the room that takes on the card.
#pragma once

#include <boot/application_folder.h>
#include <boot/install_script.h>

#include <cstddef>
#include <cstdint>

// Room for a device root or "mc0:/BOOT/" followed by a script path of 255 characters.
inline constexpr size_t kInstallPathSize = 320;

// The entry's files: 0 is the start file, 1 to fileCount the files to copy in script order.
int entryFileCount(const ScriptEntry& entry);
const char* entryFile(const ScriptEntry& entry, int k);

// The medium's file a checked script path names; the root decides the separator.
void entrySourcePath(const char* scriptPath, const char* root, char (&source)[kInstallPathSize]);
// Where a script path goes on memory card 1: "mc0:/BOOT/" and the path, with slashes.
void entryCardPath(const char* scriptPath, char (&destination)[kInstallPathSize]);

// The entry's application folder, the start path's part before its first backslash, as
// applicationFolderPath makes its path; false when that part is no plain folder name.
bool entryFolderPath(const ScriptEntry& entry, char (&path)[kAppFolderPathSize]);

struct PlannedFile {
  int32_t size;          // bytes of the source
  bool replaces;         // the card held a file of this name before the install
  int32_t replacedSize;  // that file's bytes
  bool first;            // no earlier file of the entry goes to the same card path
};

struct InstallPlan {
  bool settingsThere;    // the card holds the settings file, which the save writes over
  int32_t settingsSize;  // its bytes
  int32_t fileCount;
  PlannedFile files[kMaxFilesToCopy + 1];
  // The files to write, by index into files: each card path once, the files that take no more
  // kilobytes than the installed files they replace first, the others after, each group in
  // script order. The card's use then only falls and then rises, so no write needs more room
  // than the whole install does.
  int32_t writeCount;
  int32_t writeOrder[kMaxFilesToCopy + 1];
};

// Opens every source of a checked entry, looks up the settings file and each card path and
// orders the writes: kCopyDone, kCopySourceMissing at the first source that does not open or
// cannot say its size, or kCopyUnwritable at the first card path where the copy could not make
// its file (a folder of that name is there, or the folder it goes into is neither the
// application folder nor one the card holds), also the settings file's, and at the first look
// at the card that cannot tell whether it holds the name. Nothing is written.
int32_t planInstall(const ScriptEntry& entry, const char* root, InstallPlan& plan);

// Kilobytes of memory card 1 the install takes beyond what it frees, counted as the card
// counts: each file in whole kilobytes less the file of that name it replaces, the settings file
// that the install saves after the copy less the one it replaces (none when it is smaller: it
// frees that room only after the copy), and the entries that new names (and a new application
// folder, with its own "." and "..") add to each folder they go into, the application folder,
// its subfolders that the card holds and mc0:/BOOT, two entries to a kilobyte.
int64_t plannedKB(const ScriptEntry& entry, const InstallPlan& plan);

// Whether every file to write passes copyFile's own space test, which weighs each file alone
// against the free figure measured before the install.
bool eachFilePassesSpaceTest(const InstallPlan& plan);

// Deletes the card files of the entry that the card did not hold before the install.
void removeCreatedFiles(const ScriptEntry& entry, const InstallPlan& plan);
