// Deletes everything a folder holds, recursing into subfolders, and leaves the folder.
#pragma once

// Per folder level: at most this many entries ("." and ".." included) are looked at.
inline constexpr int kEmptyDirectoryMaxEntries = 256;
// Longest path built for an entry: the folder's path, "/" and the entry's name.
inline constexpr int kEmptyDirectoryMaxPath = 255;

// path: a folder's path without a trailing separator, such as "mc0:/BOOT". Files are deleted
// whatever the result of each deletion; subfolders whose names do not begin with "." are
// emptied and removed. Returns 0, or the first negative result of opening or reading the folder
// (nothing in it is then deleted), of emptying a subfolder or of removing one (the entries
// after it are then left as they are).
int emptyDirectory(const char* path);
