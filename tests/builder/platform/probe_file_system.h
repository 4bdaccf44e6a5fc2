#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_file_system.h"

namespace corvane::testing {

// A host file system that records what it looks up, deletes and changes, and fails on request:
// listing chosen folders fails, opening chosen files for reading, deleting them or renaming onto
// them is denied, writing chosen files runs out of room after a number of bytes, and changes stop
// after a number of them as when the builder is killed.
class ProbeFileSystem : public HostFileSystem {
 public:
  using HostFileSystem::HostFileSystem;

  // Opening for reading a file whose path ends with `suffix` is denied.
  void deny_reads(std::string suffix) { denied_suffix_ = std::move(suffix); }
  // Deleting a file or folder whose path ends with `suffix` is denied.
  void deny_deletes(std::string suffix) { undeletable_suffix_ = std::move(suffix); }
  // Renaming onto a path that ends with `suffix` is denied.
  void deny_renames_to(std::string suffix) { unrenamable_suffix_ = std::move(suffix); }
  // After `count` more changes to files (creating, writing, renaming or deleting one) nothing changes
  // any more: each later change fails and has no effect, except that a write puts the first half of
  // its bytes, as a kill in its middle would. Reading goes on.
  void stop_after(std::size_t count) { changes_left_ = count; }
  // Changes happen again.
  void go_on() { changes_left_.reset(); }
  // Whether a change may happen; it is then recorded.
  bool make_change(std::string change);
  // Listing a folder whose path ends with `suffix` fails once `successes` more listings of it have
  // succeeded, as on a drive that drops away.
  void fail_listings(std::string suffix, int successes) {
    unlistable_suffix_ = std::move(suffix);
    listings_left_ = successes;
  }
  // Files whose path ends with `suffix` take `room` bytes, then report a full disk.
  void fill_after(std::string suffix, std::uint64_t room) {
    full_suffix_ = std::move(suffix);
    room_ = room;
  }

  // The query `index` from now (0 for the next one) fails with `error`. A query is a call that
  // only looks: has_entry, is_ordinary_file, folder_exists, same_file, list_folder_at or open_read.
  void fail_query(std::size_t index, FileError error = {57, "Device I/O error"}) {
    failing_query_ = queries_ + index;
    query_error_ = std::move(error);
  }
  // Listings tell each link as a real folder, as a listing whose check of an entry went wrong.
  void list_links_as_folders() { links_as_folders_ = true; }
  // The queries made so far.
  std::size_t queries() const { return queries_; }
  // The rename `index` from now (0 for the next one) fails, as a device error would, and has no
  // effect.
  void fail_rename(std::size_t index) { failing_rename_ = renames_ + index; }
  // No query or rename chosen to fail fails any more.
  void heal() {
    failing_query_.reset();
    failing_rename_.reset();
  }
  // The renames asked for so far, failed ones among them.
  std::size_t renames() const { return renames_; }

  Lookup is_ordinary_file(std::string_view path) const override;
  Lookup folder_exists(std::string_view path) const override;
  Lookup has_entry(std::string_view path) const override;
  Lookup same_file(std::string_view a, std::string_view b) const override;
  Expected<std::vector<FolderEntry>> list_folder_at(const EntryPath& folder) const override;
  Expected<std::unique_ptr<InputFile>> open_read(std::string_view path) override;
  Expected<std::unique_ptr<OutputFile>> create_file(std::string_view path) override;
  FileStatus delete_file_at(const EntryPath& file) override;
  FileStatus delete_folder_at(const EntryPath& folder) override;
  FileStatus rename_file(std::string_view from, std::string_view to) override;

  // Paths deleted so far, in order, as EntryPath::shown gives them.
  const std::vector<std::string>& deleted() const { return deleted_; }
  // Paths asked about by is_ordinary_file so far, in order.
  const std::vector<std::string>& looked_up() const { return looked_up_; }
  // The changes made so far, in order: "create P", "write P", "rename P to Q", "delete P".
  const std::vector<std::string>& changes() const { return changes_; }

 private:
  FileStatus record_deletion(std::string_view path, FileStatus status);
  // Counts a query: its error when it is the one chosen to fail.
  FileStatus query() const;

  bool links_as_folders_ = false;
  mutable std::size_t queries_ = 0;
  std::optional<std::size_t> failing_query_;
  FileError query_error_;
  std::size_t renames_ = 0;
  std::optional<std::size_t> failing_rename_;

  std::string unlistable_suffix_;
  mutable int listings_left_ = 0;
  std::string undeletable_suffix_;
  std::string unrenamable_suffix_;
  std::optional<std::size_t> changes_left_;
  std::vector<std::string> changes_;
  std::vector<std::string> deleted_;
  mutable std::vector<std::string> looked_up_;
  std::string denied_suffix_;
  std::string full_suffix_;
  std::uint64_t room_ = 0;
};

}  // namespace corvane::testing
