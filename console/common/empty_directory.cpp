#include <common/empty_directory.h>

#include <sdk/fileio.h>
#include <sdk/filexio.h>

#include <cstdio>
#include <vector>

namespace {

struct Entry {
  uint32_t mode;
  bool hidden;  // the name begins with "."
  char path[kEmptyDirectoryMaxPath + 1];
};

// Reads every entry of the open folder before anything is deleted, so that deletions never
// disturb the listing. Entries beyond the limit, and entries whose path would not fit, are not
// kept: a cut path could name another file. 0, or the result of a read that failed: a listing
// that broke off is no end of the folder.
int readEntries(int folder, const char* path, std::vector<Entry>& entries) {
  FioDirent dirent{};
  for (int seen = 0; seen < kEmptyDirectoryMaxEntries; ++seen) {
    const int read = fioDread(folder, &dirent);
    if (read <= 0) return read;
    Entry entry{dirent.stat.mode, dirent.name[0] == '.', {}};
    const int length = std::snprintf(entry.path, sizeof entry.path, "%s/%s", path, dirent.name);
    if (length >= 0 && length <= kEmptyDirectoryMaxPath) entries.push_back(entry);
  }
  return 0;
}

}  // namespace

int emptyDirectory(const char* path) {
  const int folder = fioDopen(path);
  if (folder < 0) return folder;
  std::vector<Entry> entries;
  if (const int read = readEntries(folder, path, entries); read < 0) {
    fioDclose(folder);
    return read;
  }
  for (const Entry& entry : entries) {
    if (entry.mode & FIO_MODE_FILE) {
      fileXioRemove(entry.path);
    } else if ((entry.mode & FIO_MODE_FOLDER) && !entry.hidden) {
      int result = emptyDirectory(entry.path);
      if (result >= 0) result = fileXioRmdir(entry.path);
      if (result < 0) {
        fioDclose(folder);
        return result;
      }
    }
  }
  fioDclose(folder);
  return 0;
}
