/*
 * Gives bounds-checked access to installed-application records, and tests whether a name is a
 * single folder name with no separators.
 */
#include <boot/installed_app.h>

#include <cstring>

const InstalledApp* installedApp(int index) {
  if (index < 0 || index >= config->installedCount || index >= kMaxInstalledApps) return nullptr;
  return &config->apps[index];
}

bool isPlainFolderName(const char* name) {
  if (name[0] == 0 || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strpbrk(name, "/\\:") == nullptr;
}
