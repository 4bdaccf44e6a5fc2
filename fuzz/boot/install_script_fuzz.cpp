// The install script reader on any file: the table it fills stays within its limits, every
// text in it ends inside its field, and the installer's check of each entry holds.
#include <boot/install_script.h>
#include <boot/installer.h>

#include <common/settings.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "../console/memory_file_io.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void checkText(const char (&field)[kScriptTextSize], size_t maxLength) {
  check(strnlen(field, sizeof field) <= maxLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::serveFile("mass:/install.dat", data, size);
  check(readInstallScript("mass:/") == 0);
  check(fuzzing::allClosed());
  check(ScriptTable.count >= 0 && ScriptTable.count <= kMaxScriptEntries);
  for (int i = 0; i < ScriptTable.count; ++i) {
    const ScriptEntry& entry = ScriptTable.entries[i];
    checkText(entry.title, kMaxTitleLength);
    checkText(entry.description, kScriptTextSize - 1);
    checkText(entry.startPath, kScriptTextSize - 1);
    checkText(entry.icon1, kScriptTextSize - 1);
    checkText(entry.icon2, kScriptTextSize - 1);
    // Each _CPY takes at least its four bytes; only the first 101 are kept.
    check(entry.fileCount >= 0 && static_cast<size_t>(entry.fileCount) <= size / 4);
    for (int k = 0; k < entry.fileCount && k < kMaxFilesToCopy; ++k) checkText(entry.filesToCopy[k], kScriptTextSize - 1);
    // The installer's check of the entry's paths and files, which runs before anything is written.
    const int32_t refusal = checkScriptEntry(entry);
    check(refusal == 0 || refusal == kCopySourceMissing || refusal == kCopyUnwritable ||
          refusal == kStatusTooManyFiles);
    check(refusal != 0 || entry.fileCount <= kMaxFilesToCopy);
    // A cut path names no source the script gave: refused as a source that cannot be opened.
    check((refusal == kCopySourceMissing) == (entry.pathCut && entry.fileCount <= kMaxFilesToCopy));
    // An accepted entry's names fit the installed-application record whole.
    check(refusal != 0 || (!entry.pathCut && std::strcspn(entry.startPath, "\\") <= sizeof InstalledApp::folder));
  }
  return 0;
}
