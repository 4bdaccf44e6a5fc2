#include "storage/folder_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace fs = std::filesystem;

namespace {

int64_t kilobytesFor(int64_t bytes) { return (bytes + 1023) / 1024; }

class HostFile : public OpenFile {
 public:
  HostFile(int fd, std::function<int()> freeKB) : fd_(fd), freeKB_(std::move(freeKB)) {}
  ~HostFile() override { ::close(fd_); }

  int read(void* buffer, int size) override {
    if (size < 0) return -EINVAL;
    const ssize_t got = ::read(fd_, buffer, static_cast<size_t>(size));
    return got < 0 ? -errno : static_cast<int>(got);
  }

  int write(const void* buffer, int size) override {
    if (size < 0) return -EINVAL;
    if (freeKB_)
      if (const int room = roomFor(size); room < 0) return room;
    const ssize_t put = ::write(fd_, buffer, static_cast<size_t>(size));
    return put < 0 ? -errno : static_cast<int>(put);
  }

  // A position the result cannot say, such as the end of a file of 2 GiB or more, is
  // refused and the position stays.
  int seek(int offset, int whence) override {
    struct stat info {};
    const off_t current = ::lseek(fd_, 0, SEEK_CUR);
    if (current < 0 || ::fstat(fd_, &info) != 0) return -errno;
    auto position = static_cast<uint64_t>(current);
    const int result = seekPosition(position, static_cast<uint64_t>(info.st_size), offset, whence);
    if (result >= 0 && ::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return -errno;
    return result;
  }

 private:
  // 0 when the card has room for size more bytes at the position, -ENOSPC when it has not, or
  // the error that keeps the room from being known.
  int roomFor(int size) const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return -errno;
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) return -errno;
    const int free = freeKB_();
    if (free < 0) return free;
    const int64_t newSize = std::max<int64_t>(info.st_size, position + size);
    return kilobytesFor(newSize) - kilobytesFor(info.st_size) <= free ? 0 : -ENOSPC;
  }

  int fd_;
  std::function<int()> freeKB_;
};

// The host's flags for an open, without truncation: a file is emptied only once the open has
// found it to be one the device hands out.
int hostOpenFlags(int flags) {
  int result = 0;
  switch (flags & FIO_RDWR) {
    case FIO_RDONLY: result = O_RDONLY; break;
    case FIO_WRONLY: result = O_WRONLY; break;
    case FIO_RDWR: result = O_RDWR; break;
    default: return -1;
  }
  if (flags & FIO_CREAT) result |= O_CREAT;
  return result | O_CLOEXEC;
}

// Whether the file an open found is a regular file that can be handed out: 0, or the error.
// Reads and writes then wait as on any file.
int checkOpened(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return -errno;
  if (S_ISDIR(info.st_mode)) return -EISDIR;
  if (!S_ISREG(info.st_mode)) return -ENOENT;
  const int status = ::fcntl(fd, F_GETFL);
  if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return -errno;
  return 0;
}

}  // namespace

FolderDevice::FolderDevice(fs::path root, FolderDeviceRules rules) : root_(std::move(root)), rules_(std::move(rules)) {}

int FolderDevice::place(const std::vector<std::string>& path, HostDescriptor& parent, std::string& name) const {
  const std::vector<std::string> folders(path.begin(), path.end() - 1);
  if (const int result = openFolderPath(root_, folders, rules_.caseInsensitive, parent); result < 0) return result;
  name = matchName(parent.get(), path.back(), rules_.caseInsensitive);
  return 0;
}

int FolderDevice::open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) {
  const int hostFlags = hostOpenFlags(flags);
  if (hostFlags < 0 || path.empty()) return -EINVAL;
  if (rules_.readOnly && (flags & (FIO_WRONLY | FIO_CREAT | FIO_TRUNC))) return -EROFS;
  HostDescriptor parent;
  std::string name;
  if (const int result = place(path, parent, name); result < 0) return result;
  // A link is not followed, and a pipe cannot make the open wait.
  HostDescriptor opened(::openat(parent.get(), name.c_str(), hostFlags | O_NOFOLLOW | O_NONBLOCK, 0644));
  if (opened.get() < 0) {
    if (errno != ELOOP) return -errno;
    return (flags & FIO_CREAT) ? -EACCES : -ENOENT;  // a link is absent, and its name cannot be written
  }
  if (const int fault = rules_.faults ? rules_.faults(StorageCall::OpenCheck) : 0) return fault;
  if (const int result = checkOpened(opened.get()); result < 0) return result;
  if ((flags & FIO_TRUNC) && ::ftruncate(opened.get(), 0) != 0) return -errno;
  file = std::make_unique<HostFile>(opened.release(), rules_.freeKB);
  return 0;
}

int FolderDevice::openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) {
  HostDescriptor opened;
  if (const int result = openFolderPath(root_, path, rules_.caseInsensitive, opened); result < 0) return result;
  std::vector<FioDirent> entries = {makeDirent(rules_.folderMode, 0, "."), makeDirent(rules_.folderMode, 0, "..")};
  for (const HostEntry& entry : listFolder(opened.get())) {
    const bool isFolder = entry.kind == EntryKind::Folder;
    // A size beyond the listing's 32 bits shows as the largest it can hold, not cut to its low bits.
    const auto size = static_cast<uint32_t>(std::min<uint64_t>(entry.size, UINT32_MAX));
    entries.push_back(makeDirent(isFolder ? rules_.folderMode : rules_.fileMode, size, entry.programName));
  }
  folder = std::make_unique<OpenFolder>(std::move(entries));
  return 0;
}

int FolderDevice::makeFolder(const std::vector<std::string>& path) {
  if (rules_.readOnly) return -EROFS;
  if (path.empty()) return -EEXIST;
  if (rules_.freeKB) {
    const int free = rules_.freeKB();
    if (free < 0) return free;
    if (free < 1) return -ENOSPC;
  }
  HostDescriptor parent;
  std::string name;
  if (const int result = place(path, parent, name); result < 0) return result;
  return ::mkdirat(parent.get(), name.c_str(), 0755) == 0 ? 0 : -errno;
}

int FolderDevice::remove(const std::vector<std::string>& path) {
  if (rules_.readOnly) return -EROFS;
  if (path.empty()) return -EISDIR;
  HostDescriptor parent;
  std::string name;
  if (const int result = place(path, parent, name); result < 0) return result;
  switch (inspectEntry(parent.get(), name).kind) {
    case EntryKind::File: return ::unlinkat(parent.get(), name.c_str(), 0) == 0 ? 0 : -errno;
    case EntryKind::Folder: return -EISDIR;
    case EntryKind::Missing:
    case EntryKind::Other: break;
  }
  return -ENOENT;
}

int FolderDevice::removeFolder(const std::vector<std::string>& path) {
  if (rules_.readOnly) return -EROFS;
  if (path.empty()) return -ENOTDIR;
  HostDescriptor parent;
  std::string name;
  if (const int result = place(path, parent, name); result < 0) return result;
  if (inspectEntry(parent.get(), name).kind != EntryKind::Folder) return -ENOTDIR;
  // A folder that holds only links looks empty but stays: the links are not the console's to remove.
  return ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) == 0 ? 0 : -errno;
}
