#include "platform/host_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "rooted_place/rooted_place.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;

bool is_hidden_name(const std::string& name) { return name.starts_with('.'); }

FileStatus status_of(int result) {
  if (result == 0) return std::nullopt;
  return file_error_from_errno(errno);
}

// Closes a descriptor once, reporting the error of the close.
FileStatus close_once(int& fd) {
  if (fd < 0) return std::nullopt;
  const int result = ::close(fd);
  fd = -1;
  return status_of(result);
}

class HostInputFile : public InputFile {
 public:
  HostInputFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~HostInputFile() override { close_once(fd_); }
  HostInputFile(const HostInputFile&) = delete;
  HostInputFile& operator=(const HostInputFile&) = delete;

  std::uint64_t size() const override { return size_; }

  FileStatus read(char* buffer, std::size_t count) override {
    while (count > 0) {
      const ssize_t got = ::read(fd_, buffer, count);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return file_error_from_errno(errno);
      if (got == 0) return FileError{62, "Input past end of file"};
      buffer += got;
      count -= static_cast<std::size_t>(got);
    }
    return std::nullopt;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

class HostOutputFile : public OutputFile {
 public:
  explicit HostOutputFile(int fd) : fd_(fd) {}
  ~HostOutputFile() override { close_once(fd_); }
  HostOutputFile(const HostOutputFile&) = delete;
  HostOutputFile& operator=(const HostOutputFile&) = delete;

  std::uint64_t size() const override { return size_; }

  FileStatus write(std::string_view bytes) override {
    if (fd_ < 0) return file_error_from_errno(EBADF);
    while (!bytes.empty()) {
      const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return file_error_from_errno(errno);
      bytes.remove_prefix(static_cast<std::size_t>(put));
      size_ += static_cast<std::uint64_t>(put);
    }
    return std::nullopt;
  }

  FileStatus sync() override {
    if (fd_ < 0) return file_error_from_errno(EBADF);
    return status_of(::fsync(fd_));
  }
  FileStatus close() override { return close_once(fd_); }

 private:
  int fd_;
  std::uint64_t size_ = 0;
};

// An entry's drive root and all the names below it: its folder's, then its own. Nothing when the
// folder is on no drive or one of the entry's names can name no entry.
std::optional<DriveMap::NamesBelowRoot> names_below_root(const DriveMap& drives, const EntryPath& entry) {
  auto target = drives.names_below_root(entry.folder);
  const auto is_name = [](const std::string& name) { return is_entry_name(name); };
  if (!target || !std::all_of(entry.names.begin(), entry.names.end(), is_name)) return std::nullopt;
  target->names.insert(target->names.end(), entry.names.begin(), entry.names.end());
  return target;
}

// The place of an entry below its drive's root, as `target` names it; the root itself is "." in
// it. The entry's own names are never followed as links.
Expected<RootedPlace> find_place(const DriveMap::NamesBelowRoot& target, const EntryPath& entry, LastName last) {
  RootedPlace place = RootedPlace::find(target.root.string(), target.names, last, entry.names.size());
  if (!place.found()) return file_error_from_errno(place.error());
  return place;
}

// The place of an entry's last name below its drive's root (the root itself is no such place).
// Writes and deletions act on it with the *at calls, so none of them leaves the drive's folder.
Expected<RootedPlace> place_of(const DriveMap& drives, const EntryPath& entry, LastName last) {
  const auto target = names_below_root(drives, entry);
  if (!target || target->names.empty()) return path_not_found_error();
  return find_place(*target, entry, last);
}

// Runs `act` (an *at call: 0 or -1 with errno) on the place of an entry.
template <class Act>
FileStatus at_place(const DriveMap& drives, const EntryPath& entry, LastName last, Act act) {
  const auto place = place_of(drives, entry, last);
  if (!place) return place.error();
  return status_of(act(place->folder(), place->leaf()));
}

// The entries of the folder open as `fd`, which it closes, in name order. Each entry's kind is its
// own: a link is never taken for what it leads to.
Expected<std::vector<FolderEntry>> list_open_folder(int fd) {
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    const int err = errno;
    ::close(fd);
    return file_error_from_errno(err);
  }
  std::vector<FolderEntry> entries;
  int err = 0;
  for (errno = 0; const dirent* item = ::readdir(dir); errno = 0) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    struct stat info {};
    if (::fstatat(::dirfd(dir), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
      err = errno;
      break;
    }
    entries.push_back({name, S_ISDIR(info.st_mode), is_hidden_name(name), S_ISREG(info.st_mode), S_ISLNK(info.st_mode)});
  }
  if (err == 0) err = errno;
  ::closedir(dir);
  if (err != 0) return file_error_from_errno(err);
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

// A lookup that found nothing: no such entry, or a folder on the way is missing or no folder.
// Every other errno is the lookup's error.
Lookup answer_of_missing(int err) {
  if (err == ENOENT || err == ENOTDIR) return false;
  return file_error_from_errno(err);
}

// What stat (links followed) tells of a host path: nothing when there is no such entry or the path
// is on no drive, the error when the lookup itself fails.
Expected<std::optional<struct stat>> stat_of(const std::optional<fs::path>& target) {
  if (!target) return std::optional<struct stat>();
  struct stat info {};
  if (::stat(target->c_str(), &info) == 0) return std::optional(info);
  const Lookup missing = answer_of_missing(errno);
  if (missing.failed()) return missing.error();
  return std::optional<struct stat>();
}

std::string leaf_of(std::string_view windows_path) {
  const auto cut = windows_path.find_last_of("\\/");
  return std::string(cut == std::string_view::npos ? windows_path : windows_path.substr(cut + 1));
}

}  // namespace

Lookup HostFileSystem::is_ordinary_file(std::string_view path) const {
  if (is_hidden_name(leaf_of(path))) return false;
  const auto info = stat_of(host(path));
  if (!info) return info.error();
  return info->has_value() && S_ISREG((*info)->st_mode);
}

Lookup HostFileSystem::folder_exists(std::string_view path) const {
  const auto info = stat_of(host(path));
  if (!info) return info.error();
  return info->has_value() && S_ISDIR((*info)->st_mode);
}

Lookup HostFileSystem::has_entry(std::string_view path) const {
  const auto target = names_below_root(drives_, EntryPath::of(path));
  if (!target || target->names.empty()) return false;
  RootedPlace place = RootedPlace::find(target->root.string(), target->names, LastName::as_is);
  struct stat info {};
  const int err = !place.found() ? place.error()
                  : ::fstatat(place.folder(), place.leaf(), &info, AT_SYMLINK_NOFOLLOW) != 0 ? errno : 0;
  return err == 0 ? Lookup(true) : answer_of_missing(err);
}

Expected<std::vector<FolderEntry>> HostFileSystem::list_folder_at(const EntryPath& folder) const {
  const auto target = names_below_root(drives_, folder);
  if (!target) return path_not_found_error();
  const bool by_names = !folder.names.empty();
  // A folder given by its path is found as the host finds it; one named below a folder is that
  // entry itself.
  const auto place = find_place(*target, folder, by_names ? LastName::as_is : LastName::followed);
  if (!place) return place.error();
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (by_names ? O_NOFOLLOW : 0);
  const int fd = ::openat(place->folder(), place->leaf(), flags);
  if (fd < 0) return file_error_from_errno(errno == ELOOP && by_names ? ENOTDIR : errno);
  return list_open_folder(fd);
}

FileStatus HostFileSystem::create_folder(std::string_view path) {
  return at_place(drives_, EntryPath::of(path), LastName::as_is,
                  [](int folder, const char* leaf) { return ::mkdirat(folder, leaf, 0777); });
}

// A link is removed as the link it is.
FileStatus HostFileSystem::delete_file_at(const EntryPath& file) {
  return at_place(drives_, file, LastName::as_is,
                  [](int folder, const char* leaf) { return ::unlinkat(folder, leaf, 0); });
}

FileStatus HostFileSystem::delete_folder_at(const EntryPath& folder) {
  return at_place(drives_, folder, LastName::as_is,
                  [](int parent, const char* leaf) { return ::unlinkat(parent, leaf, AT_REMOVEDIR); });
}

FileStatus HostFileSystem::rename_file(std::string_view from, std::string_view to) {
  const auto source = place_of(drives_, EntryPath::of(from), LastName::as_is);
  if (!source) return source.error();
  return at_place(drives_, EntryPath::of(to), LastName::as_is, [&source](int folder, const char* leaf) {
    return ::renameat(source->folder(), source->leaf(), folder, leaf);
  });
}

Expected<std::unique_ptr<InputFile>> HostFileSystem::open_read(std::string_view path) {
  const auto target = host(path);
  if (!target) return path_not_found_error();
  const int fd = ::open(target->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return file_error_from_errno(errno);
  struct stat info {};
  const int err = ::fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : S_ISREG(info.st_mode) ? 0 : EINVAL;
  if (err != 0) {
    ::close(fd);
    return file_error_from_errno(err);
  }
  return std::unique_ptr<InputFile>(new HostInputFile(fd, static_cast<std::uint64_t>(info.st_size)));
}

// A link in the file's place is followed as far as the drive's folder. Only a regular file is
// created or emptied: a FIFO or a device is refused without being opened for writing.
Expected<std::unique_ptr<OutputFile>> HostFileSystem::create_file(std::string_view path) {
  int fd = -1;
  const auto create = [&fd](int folder, const char* leaf) {
    fd = create_regular_file(folder, leaf);
    return fd < 0 ? -1 : 0;
  };
  const FileStatus status = at_place(drives_, EntryPath::of(path), LastName::followed, create);
  if (status) return *status;
  return std::unique_ptr<OutputFile>(new HostOutputFile(fd));
}

Lookup HostFileSystem::same_file(std::string_view a, std::string_view b) const {
  const auto first = stat_of(host(a));
  if (!first) return first.error();
  const auto second = stat_of(host(b));
  if (!second) return second.error();
  return first->has_value() && second->has_value() && (*first)->st_dev == (*second)->st_dev &&
         (*first)->st_ino == (*second)->st_ino;
}

}  // namespace corvane
