/*
 * Turns program paths into host folders one name at a time, each opened relative to the folder
 * before it, so no link below the root is followed. inspectEntry sorts an entry into a kind
 * without following links. listFolder and matchName both read names through namesIn.
 * openFolderPath chains matchName and openSubfolder from the root. HostDescriptor owns every
 * descriptor on the way, so a step that fails closes what was opened.
 */
#include "storage/host_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "code_page/code_page.h"

// The self-check keeps a self-move from closing the descriptor it would then keep; otherwise the
// old descriptor is closed before the other's is taken.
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

// Leaves -1 behind, so the destructor closes nothing once the caller owns the descriptor.
int HostDescriptor::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

HostEntry inspectEntry(int folder, const std::string& name) {
  HostEntry entry;
  entry.name = name;
  struct stat info {};
  // A failed stat leaves kind Missing, so an entry that vanished reads as absent; with
  // AT_SYMLINK_NOFOLLOW a link is seen as itself and lands in Other.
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
  // fdopendir takes over the descriptor it gets and closedir closes it, so the listing uses a
  // fresh descriptor of the same folder and the caller's stays open.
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
  std::vector<HostEntry> entries;
  for (const std::string& name : namesIn(folder)) {
    // Names with no Windows-1252 form are dropped before they are inspected.
    std::optional<std::string> programName = corvane::code_page_name(name);
    if (!programName) continue;
    HostEntry entry = inspectEntry(folder, name);
    entry.programName = std::move(*programName);
    // Links, pipes and entries that vanished since the listing are dropped here.
    if (entry.kind == EntryKind::File || entry.kind == EntryKind::Folder) entries.push_back(std::move(entry));
  }
  // Sorted by the program's names, not the host's, so the order is the one the program sees.
  std::sort(entries.begin(), entries.end(),
            [](const HostEntry& a, const HostEntry& b) { return a.programName < b.programName; });
  return entries;
}

std::string matchName(int folder, const std::string& name, bool ignoreCase) {
  std::string hostName = corvane::from_code_page(name);
  // An exact UTF-8 name wins even with ignoreCase, and any kind counts, a link included; only a
  // missing name starts the scan.
  if (!ignoreCase || inspectEntry(folder, hostName).kind != EntryKind::Missing) return hostName;
  for (const std::string& candidate : namesIn(folder)) {
    const std::optional<std::string> candidateName = corvane::code_page_name(candidate);
    // The first match in readdir order is taken, and the host does not sort that order.
    if (candidateName && corvane::same_ignoring_case(*candidateName, name)) return candidate;
  }
  return hostName;
}

int openSubfolder(int parent, const std::string& name, HostDescriptor& folder) {
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  // ELOOP (a link refused by O_NOFOLLOW) and ENOTDIR (not a folder) read as -ENOENT, like a
  // missing name.
  if (fd < 0) return errno == ENOENT || errno == ELOOP || errno == ENOTDIR ? -ENOENT : -errno;
  folder = HostDescriptor(fd);
  return 0;
}

int openFolderPath(const std::filesystem::path& root, const std::vector<std::string>& folders, bool ignoreCase,
                   HostDescriptor& folder) {
  // The root itself is the user's choice and may be reached through a link.
  HostDescriptor current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (current.get() < 0) return errno == ENOENT || errno == ENOTDIR ? -ENOENT : -errno;
  for (const std::string& name : folders) {
    HostDescriptor next;
    // Each name is matched in the folder reached so far, then opened relative to it.
    if (const int result = openSubfolder(current.get(), matchName(current.get(), name, ignoreCase), next); result < 0)
      return result;
    // The move closes the parent, so at most two descriptors are open during the walk.
    current = std::move(next);
  }
  // With no folders to walk, the result is the root itself.
  folder = std::move(current);
  return 0;
}
