// The boot program's copy of an install script read from a medium's root.
#pragma once

#include <cstdint>

inline constexpr int kMaxScriptEntries = 50;
// As many files to copy as the builder can give one application, so that every application it
// writes installs whole.
inline constexpr int kMaxFilesToCopy = 101;
inline constexpr int kScriptTextSize = 256;
inline constexpr int kMaxScriptBytes = 100000;  // bytes of a script that are read
inline constexpr int kMaxTitleLength = 40;
inline constexpr int kMaxCommentLength = 255;   // bytes after a "*" that are skipped

// Install status of a script entry.
inline constexpr int32_t kStatusNotInstalled = 0;
inline constexpr int32_t kStatusInstalling = 1;
inline constexpr int32_t kStatusInstalled = 2;
inline constexpr int32_t kStatusUpgrading = 3;
// Negative statuses are a failed copy's result (-1, -2, -3), or:
inline constexpr int32_t kStatusListFull = -4;      // a new install while 50 applications are installed
inline constexpr int32_t kStatusTooManyFiles = -5;  // an entry with more files to copy than the table holds

struct ScriptEntry {
  char title[kScriptTextSize];        // at most 40 characters
  char description[kScriptTextSize];
  char startPath[kScriptTextSize];    // folder, a backslash and the start file, from the medium root
  char icon1[kScriptTextSize];        // kept, never used
  char icon2[kScriptTextSize];        // kept, never used
  int32_t fileCount;                  // _CPY values of the entry, also those past the table
  int32_t status;
  bool pathCut;                       // a start path or file to copy was longer than 255 characters
  char filesToCopy[kMaxFilesToCopy][kScriptTextSize];
};

struct InstallScriptTable {
  int32_t count;  // application entries found by the last read
  ScriptEntry entries[kMaxScriptEntries];
};

// The table for the whole run, zero at start.
extern InstallScriptTable ScriptTable;

// Reads "install.dat", else "INSTALL.DAT", from a device root ("cdrom0:\" or "mass:/") into
// ScriptTable, then stops the disc drive. 0 when a file was read, -1 when neither name opens.
// Only the first 100000 bytes of a longer file are read; applications past the 50th and values
// before the first _TITLE are read past and dropped. Files to copy past an entry's 101st are
// counted in fileCount but not kept, and a path longer than a value holds marks its entry
// with pathCut, so that the installer can refuse the entry. Each _TITLE
// starts its entry empty, status included, so nothing of an earlier script stays in it.
int32_t readInstallScript(const char* root);

// The scan of readInstallScript over bytes already read: fills ScriptTable from count 0.
void scanInstallScript(const unsigned char* data, int length);
