/*
 * Wraps HostFileSystem so tests can count and fail its calls. Each looking call first passes
 * query, which counts it and gives the chosen error at the chosen index; each change to a file
 * passes make_change, which spends stop_after's budget and records it. Files from create_file are
 * wrapped in ProbeOutputFile, so their writes are changes too and can run out of room.
 */
#include "probe_file_system.h"

#include <algorithm>

namespace corvane::testing {

namespace {

bool matches(std::string_view path, const std::string& suffix) {
  return !suffix.empty() && path.ends_with(suffix);
}

FileError stopped() { return {75, "Path/File access error"}; }

// An output file whose writes are changes of the probe, and that holds at most `room` bytes
// when given.
class ProbeOutputFile : public OutputFile {
 public:
  ProbeOutputFile(std::unique_ptr<OutputFile> inner, ProbeFileSystem& probe, std::string path,
                  std::optional<std::uint64_t> room)
      : inner_(std::move(inner)), probe_(probe), path_(std::move(path)), room_(room) {}

  std::uint64_t size() const override { return inner_->size(); }
  FileStatus write(std::string_view bytes) override {
    // A stopped write still puts its first half, 5 of 10 bytes, as a kill would.
    if (!probe_.make_change("write " + path_)) {
      inner_->write(bytes.substr(0, bytes.size() / 2));
      return stopped();
    }
    // Room left is room minus what is written, never below zero: with room 8 and 5 bytes written,
    // a 6-byte write puts 3 and reports a full disk.
    const std::uint64_t fits = room_ ? *room_ - std::min(*room_, inner_->size()) : bytes.size();
    if (bytes.size() <= fits) return inner_->write(bytes);
    inner_->write(bytes.substr(0, fits));
    return FileError{61, "Disk full"};
  }
  FileStatus sync() override { return inner_->sync(); }
  FileStatus close() override { return inner_->close(); }

 private:
  std::unique_ptr<OutputFile> inner_;
  ProbeFileSystem& probe_;
  std::string path_;
  std::optional<std::uint64_t> room_;
};

}  // namespace

FileStatus ProbeFileSystem::query() const {
  // Every query counts, failing ones too, which is why fail_query adds its index to queries_.
  const std::size_t index = queries_++;
  if (failing_query_ == index) return query_error_;
  return std::nullopt;
}

Lookup ProbeFileSystem::is_ordinary_file(std::string_view path) const {
  looked_up_.emplace_back(path);
  if (FileStatus failed = query()) return *failed;
  return HostFileSystem::is_ordinary_file(path);
}

Lookup ProbeFileSystem::folder_exists(std::string_view path) const {
  if (FileStatus failed = query()) return *failed;
  return HostFileSystem::folder_exists(path);
}

Lookup ProbeFileSystem::has_entry(std::string_view path) const {
  if (FileStatus failed = query()) return *failed;
  return HostFileSystem::has_entry(path);
}

Lookup ProbeFileSystem::same_file(std::string_view a, std::string_view b) const {
  if (FileStatus failed = query()) return *failed;
  return HostFileSystem::same_file(a, b);
}

Expected<std::vector<FolderEntry>> ProbeFileSystem::list_folder_at(const EntryPath& folder) const {
  if (FileStatus failed = query()) return *failed;
  // The count is read before it falls: with 2 successes the third listing of a matching folder
  // fails, and so does each after it, as the count goes negative.
  if (matches(folder.shown(), unlistable_suffix_) && listings_left_-- <= 0) return FileError{76, "Path not found"};
  auto listing = HostFileSystem::list_folder_at(folder);
  if (listing && links_as_folders_) {
    for (FolderEntry& entry : *listing) {
      // A link keeps its name and hidden flag and is marked a folder, with its other flags false.
      if (entry.link) entry = {entry.name, true, entry.hidden, false, false};
    }
  }
  return listing;
}

Expected<std::unique_ptr<InputFile>> ProbeFileSystem::open_read(std::string_view path) {
  if (FileStatus failed = query()) return *failed;
  if (matches(path, denied_suffix_)) return FileError{70, "Permission denied"};
  return HostFileSystem::open_read(path);
}

bool ProbeFileSystem::make_change(std::string change) {
  // An unset limit never equals 0, so changes are then unlimited; a refused change is not
  // recorded.
  if (changes_left_ == 0u) return false;
  if (changes_left_) --*changes_left_;
  changes_.push_back(std::move(change));
  return true;
}

Expected<std::unique_ptr<OutputFile>> ProbeFileSystem::create_file(std::string_view path) {
  if (!make_change("create " + std::string(path))) return stopped();
  auto file = HostFileSystem::create_file(path);
  if (!file) return file;
  const auto room = matches(path, full_suffix_) ? std::optional(room_) : std::nullopt;
  return std::unique_ptr<OutputFile>(new ProbeOutputFile(std::move(*file), *this, std::string(path), room));
}

FileStatus ProbeFileSystem::delete_file_at(const EntryPath& file) {
  const std::string path = file.shown();
  // A denied deletion is checked before make_change, so it uses none of the budget and is not
  // recorded.
  if (matches(path, undeletable_suffix_)) return FileError{70, "Permission denied"};
  if (!make_change("delete " + path)) return stopped();
  return record_deletion(path, HostFileSystem::delete_file_at(file));
}

FileStatus ProbeFileSystem::rename_file(std::string_view from, std::string_view to) {
  // The count rises on each rename, denied ones too; the failing one is no change and leaves the
  // budget as it is.
  if (failing_rename_ == renames_++) return FileError{57, "Device I/O error"};
  if (matches(to, unrenamable_suffix_)) return FileError{70, "Permission denied"};
  if (!make_change("rename " + std::string(from) + " to " + std::string(to))) return stopped();
  return HostFileSystem::rename_file(from, to);
}

FileStatus ProbeFileSystem::delete_folder_at(const EntryPath& folder) {
  const std::string path = folder.shown();
  // A folder deletion is not a change: stop_after does not stop it.
  if (matches(path, undeletable_suffix_)) return FileError{75, "Path/File access error"};
  return record_deletion(path, HostFileSystem::delete_folder_at(folder));
}

FileStatus ProbeFileSystem::record_deletion(std::string_view path, FileStatus status) {
  if (!status) deleted_.emplace_back(path);
  return status;
}

}  // namespace corvane::testing
