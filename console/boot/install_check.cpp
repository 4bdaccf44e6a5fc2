// The installer's check of a script entry, made before anything of it is written.
#include <boot/install_script.h>
#include <boot/installed_app.h>
#include <boot/installer.h>

#include <cstring>

namespace {

// The boot program's own files in mc0:/BOOT: an application folder of one of these names would
// take a file's place. The card compares names exactly, letter case included.
constexpr const char* kBootProgramFiles[] = {"BOOT.ELF", "CORVANE.CNF", "icon.sys", "corvane.icn"};

bool isBootProgramFile(const char* name) {
  for (const char* own : kBootProgramFiles)
    if (std::strcmp(name, own) == 0) return true;
  return false;
}

// Whether the record can hold the folder and the start file's name whole: a cut name could
// name another application's folder, which its removal would then delete.
bool fitsRecord(const ScriptEntry& entry, const char* folder) {
  char startFile[kScriptTextSize] = "";
  appendAfterChar(entry.startPath, '\\', startFile, sizeof startFile);
  return std::strlen(folder) <= sizeof InstalledApp::folder && std::strlen(startFile) <= sizeof InstalledApp::startFile;
}

}  // namespace

int32_t checkScriptEntry(const ScriptEntry& entry) {
  if (entry.fileCount > kMaxFilesToCopy) return kStatusTooManyFiles;
  // A cut path names a source other than the script's, so the source cannot be opened.
  if (entry.pathCut) return kCopySourceMissing;
  char folder[kScriptTextSize] = "";
  appendUntil(entry.startPath, '\\', folder, sizeof folder);
  if (!isPlainFolderName(folder) || isBootProgramFile(folder) || !isInsideApplicationFolder(entry.startPath, folder) ||
      !fitsRecord(entry, folder))
    return kCopyUnwritable;
  for (int k = 0; k < entry.fileCount; ++k)
    if (!isInsideApplicationFolder(entry.filesToCopy[k], folder)) return kCopyUnwritable;
  return 0;
}
