// An application's folder on memory card 1, "mc0:/BOOT/<folder>": its path, and its removal with
// everything in it. Only a plain folder name (isPlainFolderName) makes a path, so nothing here
// can reach "mc0:/BOOT" itself.
#pragma once

#include <cstddef>

// Room for "mc0:/BOOT/" followed by a folder name of any script or record text.
inline constexpr size_t kAppFolderPathSize = 272;

// "mc0:/BOOT/" followed by folder, in path; false, with no path made, when folder is not a
// plain name.
bool applicationFolderPath(const char* folder, char (&path)[kAppFolderPathSize]);

// Empties and removes the application folder with everything in it; nothing for a folder
// that is not a plain name.
void removeApplicationFolder(const char* folder);
