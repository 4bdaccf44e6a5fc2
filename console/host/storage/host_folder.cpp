#include "storage/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/device.h"

HostDescriptor& HostDescriptor::operator=(HostDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

HostDescriptor::~HostDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

int HostDescriptor::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

HostEntry inspectEntry(int folder, const std::string& name) {
  HostEntry entry{name, EntryKind::Missing, 0};
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return entry;
  if (S_ISREG(info.st_mode)) {
    entry.kind = EntryKind::File;
    entry.size = static_cast<uint64_t>(info.st_size);
  } else {
    entry.kind = S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Other;
  }
  return entry;
}

namespace {

// Every name in the open folder but "." and "..".
std::vector<std::string> namesIn(int folder) {
  std::vector<std::string> names;
  const int own = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (own < 0) return names;
  DIR* listing = ::fdopendir(own);
  if (listing == nullptr) {
    ::close(own);
    return names;
  }
  while (const dirent* found = ::readdir(listing)) {
    const std::string name = found->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

}  // namespace

std::vector<HostEntry> listFolder(int folder) {
  std::vector<std::string> names = namesIn(folder);
  std::sort(names.begin(), names.end());
  std::vector<HostEntry> entries;
  for (const std::string& name : names) {
    HostEntry entry = inspectEntry(folder, name);
    if (entry.kind == EntryKind::File || entry.kind == EntryKind::Folder) entries.push_back(std::move(entry));
  }
  return entries;
}

std::string matchName(int folder, const std::string& name, bool ignoreCase) {
  if (!ignoreCase || inspectEntry(folder, name).kind != EntryKind::Missing) return name;
  for (const std::string& candidate : namesIn(folder))
    if (sameNameIgnoringCase(candidate, name)) return candidate;
  return name;
}

int openSubfolder(int parent, const std::string& name, HostDescriptor& folder) {
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? -ENOENT : -errno;
  folder = HostDescriptor(fd);
  return 0;
}

int openFolderPath(const std::filesystem::path& root, const std::vector<std::string>& folders, bool ignoreCase,
                   HostDescriptor& folder) {
  // The root itself is the user's choice and may be reached through a link.
  HostDescriptor current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (current.get() < 0) return -ENOENT;
  for (const std::string& name : folders) {
    HostDescriptor next;
    if (const int result = openSubfolder(current.get(), matchName(current.get(), name, ignoreCase), next); result < 0)
      return result;
    current = std::move(next);
  }
  folder = std::move(current);
  return 0;
}
