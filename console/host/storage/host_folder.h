// Host folders reached from a device root one name at a time, with descriptors, so
// that no symbolic link is ever followed: a link (and anything that is neither a
// regular file nor a folder, such as a pipe) counts as absent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A host file descriptor, closed when it goes.
class HostDescriptor {
 public:
  HostDescriptor() = default;
  explicit HostDescriptor(int fd) : fd_(fd) {}
  HostDescriptor(HostDescriptor&& other) noexcept : fd_(other.release()) {}
  HostDescriptor& operator=(HostDescriptor&& other) noexcept;
  HostDescriptor(const HostDescriptor&) = delete;
  HostDescriptor& operator=(const HostDescriptor&) = delete;
  ~HostDescriptor();

  int get() const { return fd_; }
  int release();

 private:
  int fd_ = -1;
};

enum class EntryKind { Missing, File, Folder, Other };  // Other: a link, a pipe, a device

struct HostEntry {
  std::string name;
  EntryKind kind = EntryKind::Missing;
  uint64_t size = 0;
};

// The entry of that name in the open folder, links not followed.
HostEntry inspectEntry(int folder, const std::string& name);

// The regular files and folders in the open folder, in name order.
std::vector<HostEntry> listFolder(int folder);

// The name in the open folder that name stands for: name itself when an entry has
// it, else with ignoreCase the first entry whose name differs only in case, else name.
std::string matchName(int folder, const std::string& name, bool ignoreCase);

// Opens the root, then each of folders below it, never through a link. -ENOENT when
// a name is missing or is not a folder.
int openFolderPath(const std::filesystem::path& root, const std::vector<std::string>& folders, bool ignoreCase,
                   HostDescriptor& folder);

// Opens the folder named inside the open folder parent, never through a link.
int openSubfolder(int parent, const std::string& name, HostDescriptor& folder);
