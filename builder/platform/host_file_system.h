#pragma once

#include <filesystem>
#include <optional>

#include "platform/drives.h"
#include "platform/file_system.h"

namespace corvane {

// The file system of this host, reached through a drive map. A name beginning with "."
// is hidden; POSIX has no system files. Writes and deletions never leave a drive's folder: a
// symbolic link on the way (or in the place of a file created) is followed while it leads to a
// place inside the drive's folder and fails them when it leads out of it; a link in the place of
// what is deleted, renamed or made a folder is taken as the link itself. The names of an EntryPath
// are taken below its folder as they stand; one that can name no entry ("", ".", "..", or one
// holding a "/") fails the call with "Path not found".
class HostFileSystem : public FileSystem {
 public:
  explicit HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

  const DriveMap& drives() const { return drives_; }

  Lookup is_ordinary_file(std::string_view path) const override;
  Lookup folder_exists(std::string_view path) const override;
  Lookup has_entry(std::string_view path) const override;
  Expected<std::vector<FolderEntry>> list_folder_at(const EntryPath& folder) const override;
  FileStatus create_folder(std::string_view path) override;
  FileStatus delete_file_at(const EntryPath& file) override;
  FileStatus delete_folder_at(const EntryPath& folder) override;
  FileStatus rename_file(std::string_view from, std::string_view to) override;
  Expected<std::unique_ptr<InputFile>> open_read(std::string_view path) override;
  Expected<std::unique_ptr<OutputFile>> create_file(std::string_view path) override;
  Lookup same_file(std::string_view a, std::string_view b) const override;

 private:
  std::optional<std::filesystem::path> host(std::string_view path) const { return drives_.to_host(path); }

  DriveMap drives_;
};

}  // namespace corvane
