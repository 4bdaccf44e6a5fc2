/*
 * Builds the memory card path of an application folder, refusing any name that is not plain, and
 * removes such a folder once it is emptied.
 */
#include <boot/application_folder.h>
#include <boot/installed_app.h>

#include <common/empty_directory.h>

#include <sdk/filexio.h>

#include <cstdio>

bool applicationFolderPath(const char* folder, char (&path)[kAppFolderPathSize]) {
  if (!isPlainFolderName(folder)) return false;
  std::snprintf(path, sizeof path, "mc0:/BOOT/%s", folder);
  return true;
}

void removeApplicationFolder(const char* folder) {
  char path[kAppFolderPathSize];
  // The folder is removed only when emptying it reports no failure.
  if (applicationFolderPath(folder, path) && emptyDirectory(path) >= 0) fileXioRmdir(path);
}
