#include "rooted_place/rooted_place.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string_view>

namespace corvane {

namespace {

constexpr int kMaxLinks = 40;  // as many as the kernel follows for one path

// The names of a "/"-separated path, without empty names and ".".
std::vector<std::string> names_of(std::string_view path) {
  std::vector<std::string> names;
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (!name.empty() && name != ".") names.emplace_back(name);
    start = end + 1;
  }
  return names;
}

// The names that follow `prefix` in `names`, when `names` begins with it.
std::optional<std::vector<std::string>> after(const std::vector<std::string>& names,
                                              const std::vector<std::string>& prefix) {
  if (names.size() < prefix.size() || !std::equal(prefix.begin(), prefix.end(), names.begin())) return std::nullopt;
  return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(prefix.size()), names.end());
}

// Whether `name` in `folder` is a symbolic link, with what it holds in `target`.
bool read_link(int folder, const std::string& name, std::string& target) {
  char buffer[PATH_MAX];  // a link's target is always shorter
  const ssize_t length = ::readlinkat(folder, name.c_str(), buffer, sizeof buffer);
  if (length < 0) return false;
  target.assign(buffer, static_cast<std::size_t>(length));
  return true;
}

// The folders from the root down to the current one, each open with O_PATH and each below the
// root entered as a real folder of the one above it, never as a link. So ".." is the folder above
// in this list, and the walk is inside the root wherever it stands.
class Walk {
 public:
  explicit Walk(const std::string& root) : root_(root) {
    const int fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) folders_.push_back(fd);
  }
  ~Walk() { back_to(0); }
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;

  bool started() const { return !folders_.empty(); }
  int current() const { return folders_.back(); }
  // Hands the current folder's descriptor over to the caller.
  int release() {
    const int fd = folders_.back();
    folders_.pop_back();
    return fd;
  }

  // Each step gives 0 or an errno value.
  int down(const std::string& name) {
    const int fd = ::openat(current(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno;
    folders_.push_back(fd);
    return 0;
  }
  int up() {
    if (folders_.size() == 1) return is_file_system_root() ? 0 : EXDEV;
    back_to(folders_.size() - 1);
    return 0;
  }
  // Puts the names a link in the current folder leads to before the `pending` ones (the next
  // name is the last); an absolute link starts again from the root.
  int follow(const std::string& target, std::vector<std::string>& pending) {
    if (++links_ > kMaxLinks) return ELOOP;
    std::vector<std::string> names = names_of(target);
    if (target.starts_with('/')) {
      auto rest = below_root(names);
      if (!rest) return EXDEV;
      names = std::move(*rest);
      back_to(1);
    }
    pending.insert(pending.end(), names.rbegin(), names.rend());
    return 0;
  }

 private:
  void back_to(std::size_t depth) {
    while (folders_.size() > depth) {
      ::close(folders_.back());
      folders_.pop_back();
    }
  }
  bool is_file_system_root() const {
    struct stat self {}, parent {};
    return ::fstat(folders_[0], &self) == 0 && ::fstatat(folders_[0], "..", &parent, AT_SYMLINK_NOFOLLOW) == 0 &&
           self.st_dev == parent.st_dev && self.st_ino == parent.st_ino;
  }
  // The names of an absolute path below the root, which it names as given or by its real path.
  std::optional<std::vector<std::string>> below_root(const std::vector<std::string>& names) const {
    if (root_.starts_with('/')) {
      if (auto rest = after(names, names_of(root_))) return rest;
    }
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(root_, ec);
    if (ec) return std::nullopt;
    return after(names, names_of(real.string()));
  }

  const std::string& root_;
  std::vector<int> folders_;
  int links_ = 0;
};

// Closes `fd` after a failed step and gives -1, keeping the step's errno.
int close_failing(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// Opens the regular file `name` in `folder` for writing, creating it when it is missing (`flags` may
// add O_EXCL), without emptying it; `info` gets its status. Anything else in its place is refused.
int open_regular(int folder, const char* name, int flags, struct stat& info) {
  const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, 0666);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0) return close_failing(fd);
  if (S_ISREG(info.st_mode)) return fd;
  errno = EINVAL;
  return close_failing(fd);
}

}  // namespace

bool is_entry_name(std::string_view name) {
  constexpr std::string_view kNotInName("/\0", 2);
  return !name.empty() && name != "." && name != ".." && name.find_first_of(kNotInName) == std::string_view::npos;
}

RootedPlace RootedPlace::find(const std::string& root, const std::vector<std::string>& names, LastName last,
                              std::size_t unfollowed) {
  if (!std::all_of(names.begin(), names.end(), [](const std::string& name) { return is_entry_name(name); })) {
    return RootedPlace(-1, "", EINVAL);
  }
  Walk walk(root);
  if (!walk.started()) return RootedPlace(-1, "", errno);
  std::vector<std::string> pending(names.rbegin(), names.rend());  // the next name last
  while (!pending.empty()) {
    const std::string name = std::move(pending.back());
    pending.pop_back();
    const bool is_last = pending.empty();
    // The names a link leads to go on top of `pending`, so the unfollowed ones stay at its bottom.
    const bool followed = pending.size() >= unfollowed;
    std::string target;
    int error = 0;
    if (name == "..") {
      error = walk.up();
    } else if (is_last && (last == LastName::as_is || !followed)) {
      return RootedPlace(walk.release(), name, 0);
    } else if (!followed) {
      error = walk.down(name);
    } else if (read_link(walk.current(), name, target)) {
      error = walk.follow(target, pending);
    } else if (is_last) {
      return RootedPlace(walk.release(), name, 0);
    } else {
      error = walk.down(name);
    }
    if (error != 0) return RootedPlace(-1, "", error);
  }
  return RootedPlace(walk.release(), ".", 0);
}

RootedPlace::RootedPlace(RootedPlace&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)), leaf_(std::move(other.leaf_)), error_(other.error_) {}

RootedPlace::~RootedPlace() {
  if (folder_ >= 0) ::close(folder_);
}

int create_regular_file(int folder, const char* name) {
  struct stat info {};
  if (::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  int fd = open_regular(folder, name, 0, info);
  // A file with further links is replaced by a new one, so that no other name gets the new bytes.
  if (fd >= 0 && info.st_nlink > 1) {
    ::close(fd);
    fd = ::unlinkat(folder, name, 0) == 0 ? open_regular(folder, name, O_EXCL, info) : -1;
  }
  if (fd >= 0 && (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0)) return close_failing(fd);
  return fd;
}

}  // namespace corvane
