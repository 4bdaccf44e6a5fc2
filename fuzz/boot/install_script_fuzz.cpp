// The install script reader on any file: the table it fills stays within its limits and every
// text in it ends inside its field.
#include <boot/install_script.h>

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
    check(entry.fileCount >= 0 && entry.fileCount <= kMaxFilesToCopy);
    for (int k = 0; k < entry.fileCount; ++k) checkText(entry.filesToCopy[k], kScriptTextSize - 1);
  }
  return 0;
}
