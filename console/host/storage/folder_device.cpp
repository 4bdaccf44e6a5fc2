#include "storage/folder_device.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>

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
    if (freeKB_ && !roomFor(size)) return -ENOSPC;
    const ssize_t put = ::write(fd_, buffer, static_cast<size_t>(size));
    return put < 0 ? -errno : static_cast<int>(put);
  }

  int seek(int offset, int whence) override {
    const int hostWhence = whence == FIO_SEEK_SET ? SEEK_SET : whence == FIO_SEEK_CUR ? SEEK_CUR : SEEK_END;
    if (whence < FIO_SEEK_SET || whence > FIO_SEEK_END) return -EINVAL;
    const off_t at = ::lseek(fd_, offset, hostWhence);
    return at < 0 ? -errno : static_cast<int>(at);
  }

 private:
  bool roomFor(int size) const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return false;
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    const int64_t newSize = std::max<int64_t>(info.st_size, position + size);
    return kilobytesFor(newSize) - kilobytesFor(info.st_size) <= freeKB_();
  }

  int fd_;
  std::function<int()> freeKB_;
};

int hostOpenFlags(int flags) {
  int result = 0;
  switch (flags & FIO_RDWR) {
    case FIO_RDONLY: result = O_RDONLY; break;
    case FIO_WRONLY: result = O_WRONLY; break;
    case FIO_RDWR: result = O_RDWR; break;
    default: return -1;
  }
  if (flags & FIO_CREAT) result |= O_CREAT;
  if (flags & FIO_TRUNC) result |= O_TRUNC;
  return result | O_CLOEXEC;
}

int errorOf(const std::error_code& error) { return error ? -error.value() : 0; }

}  // namespace

FolderDevice::FolderDevice(fs::path root, FolderDeviceRules rules) : root_(std::move(root)), rules_(std::move(rules)) {}

fs::path FolderDevice::resolve(const std::vector<std::string>& path) const {
  fs::path result = root_;
  for (const std::string& name : path) {
    fs::path exact = result / name;
    std::error_code error;
    if (rules_.caseInsensitive && !fs::exists(exact, error) && fs::is_directory(result, error)) {
      for (const fs::directory_entry& entry : fs::directory_iterator(result, error)) {
        if (sameNameIgnoringCase(entry.path().filename().string(), name)) {
          exact = entry.path();
          break;
        }
      }
    }
    result = exact;
  }
  return result;
}

int FolderDevice::open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) {
  const int hostFlags = hostOpenFlags(flags);
  if (hostFlags < 0 || path.empty()) return -EINVAL;
  if (rules_.readOnly && (flags & (FIO_WRONLY | FIO_CREAT | FIO_TRUNC))) return -EROFS;
  const fs::path target = resolve(path);
  std::error_code error;
  if (fs::is_directory(target, error)) return -EISDIR;
  const int fd = ::open(target.c_str(), hostFlags, 0644);
  if (fd < 0) return -errno;
  file = std::make_unique<HostFile>(fd, rules_.freeKB);
  return 0;
}

int FolderDevice::openFolder(const std::vector<std::string>& path, std::unique_ptr<OpenFolder>& folder) {
  const fs::path target = resolve(path);
  std::error_code error;
  if (!fs::is_directory(target, error)) return -ENOENT;
  std::vector<FioDirent> entries = {makeDirent(rules_.folderMode, 0, "."), makeDirent(rules_.folderMode, 0, "..")};
  std::vector<fs::directory_entry> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(target, error)) found.push_back(entry);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
  for (const fs::directory_entry& entry : found) {
    const bool isFolder = entry.is_directory(error);
    const uint32_t size = isFolder ? 0 : static_cast<uint32_t>(entry.file_size(error));
    entries.push_back(makeDirent(isFolder ? rules_.folderMode : rules_.fileMode, size, entry.path().filename()));
  }
  folder = std::make_unique<OpenFolder>(std::move(entries));
  return 0;
}

int FolderDevice::makeFolder(const std::vector<std::string>& path) {
  if (rules_.readOnly) return -EROFS;
  if (path.empty()) return -EEXIST;
  if (rules_.freeKB && rules_.freeKB() < 1) return -ENOSPC;
  std::error_code error;
  const fs::path target = resolve(path);
  if (fs::exists(target, error)) return -EEXIST;
  fs::create_directory(target, error);
  return errorOf(error);
}

int FolderDevice::remove(const std::vector<std::string>& path) {
  if (rules_.readOnly) return -EROFS;
  const fs::path target = resolve(path);
  std::error_code error;
  if (path.empty() || fs::is_directory(target, error)) return -EISDIR;
  if (!fs::exists(target, error)) return -ENOENT;
  fs::remove(target, error);
  return errorOf(error);
}

int FolderDevice::removeFolder(const std::vector<std::string>& path) {
  if (rules_.readOnly) return -EROFS;
  const fs::path target = resolve(path);
  std::error_code error;
  if (path.empty() || !fs::is_directory(target, error)) return -ENOTDIR;
  if (!fs::is_empty(target, error)) return -ENOTEMPTY;
  fs::remove(target, error);
  return errorOf(error);
}
