// The installer's check of a script entry, made before anything of it is written.
#include <boot/install_script.h>
#include <boot/installed_app.h>
#include <boot/installer.h>

int32_t checkScriptEntry(const ScriptEntry& entry) {
  if (entry.fileCount > kMaxFilesToCopy) return kStatusTooManyFiles;
  char folder[kScriptTextSize] = "";
  appendUntil(entry.startPath, '\\', folder, sizeof folder);
  if (!isPlainFolderName(folder) || !isInsideApplicationFolder(entry.startPath, folder)) return kCopyUnwritable;
  for (int k = 0; k < entry.fileCount; ++k)
    if (!isInsideApplicationFolder(entry.filesToCopy[k], folder)) return kCopyUnwritable;
  return 0;
}
