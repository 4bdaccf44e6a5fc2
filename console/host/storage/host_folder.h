// Host folders reached from a device root one name at a time, with descriptors, so
// that no symbolic link is ever followed: a link (and anything that is neither a
// regular file nor a folder, such as a pipe) counts as absent.
// Programs name entries in Windows-1252, the host in UTF-8: a program's name stands for its
// UTF-8 form, and a host name that has no Windows-1252 form counts as absent too.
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
  std::string name;  // the host's name
  EntryKind kind = EntryKind::Missing;
  uint64_t size = 0;
  std::string programName;  // in listings: the name in Windows-1252
};

// The entry of that host name in the open folder, links not followed.
HostEntry inspectEntry(int folder, const std::string& name);

// The regular files and folders in the open folder whose names have a Windows-1252 form, in
// the order of those names.
std::vector<HostEntry> listFolder(int folder);

// The host name in the open folder that the program's name stands for: its UTF-8 form when an
// entry has it, else with ignoreCase the first entry whose Windows-1252 name differs only in
// case, else the UTF-8 form.
std::string matchName(int folder, const std::string& name, bool ignoreCase);

// Opens the root, then each of folders (programs' names) below it, never through a link.
// -ENOENT when the root or a name is missing or is not a folder; any other failure keeps its
// error.
int openFolderPath(const std::filesystem::path& root, const std::vector<std::string>& folders, bool ignoreCase,
                   HostDescriptor& folder);

// Opens the folder of that host name inside the open folder parent, never through a link.
int openSubfolder(int parent, const std::string& name, HostDescriptor& folder);
