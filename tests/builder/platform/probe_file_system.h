#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host_file_system.h"

namespace corvane::testing {

// A host file system that records what it looks up and deletes, and fails on request: opening chosen
// files for reading or deleting them is denied, and writing chosen files runs out of room
// after a number of bytes.
class ProbeFileSystem : public HostFileSystem {
 public:
  using HostFileSystem::HostFileSystem;

  // Opening for reading a file whose path ends with `suffix` is denied.
  void deny_reads(std::string suffix) { denied_suffix_ = std::move(suffix); }
  // Deleting a file or folder whose path ends with `suffix` is denied.
  void deny_deletes(std::string suffix) { undeletable_suffix_ = std::move(suffix); }
  // Files whose path ends with `suffix` take `room` bytes, then report a full disk.
  void fill_after(std::string suffix, std::uint64_t room) {
    full_suffix_ = std::move(suffix);
    room_ = room;
  }

  bool is_ordinary_file(std::string_view path) const override;
  Expected<std::unique_ptr<InputFile>> open_read(std::string_view path) override;
  Expected<std::unique_ptr<OutputFile>> create_file(std::string_view path) override;
  FileStatus delete_file_at(const EntryPath& file) override;
  FileStatus delete_folder_at(const EntryPath& folder) override;

  // Paths deleted so far, in order, as EntryPath::shown gives them.
  const std::vector<std::string>& deleted() const { return deleted_; }
  // Paths asked about by is_ordinary_file so far, in order.
  const std::vector<std::string>& looked_up() const { return looked_up_; }

 private:
  FileStatus record_deletion(std::string_view path, FileStatus status);

  std::string undeletable_suffix_;
  std::vector<std::string> deleted_;
  mutable std::vector<std::string> looked_up_;
  std::string denied_suffix_;
  std::string full_suffix_;
  std::uint64_t room_ = 0;
};

}  // namespace corvane::testing
