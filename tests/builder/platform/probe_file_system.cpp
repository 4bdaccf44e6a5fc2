#include "probe_file_system.h"

#include <algorithm>

namespace corvane::testing {

namespace {

bool matches(std::string_view path, const std::string& suffix) {
  return !suffix.empty() && path.ends_with(suffix);
}

class FullOutputFile : public OutputFile {
 public:
  FullOutputFile(std::unique_ptr<OutputFile> inner, std::uint64_t room) : inner_(std::move(inner)), room_(room) {}

  std::uint64_t size() const override { return inner_->size(); }
  FileStatus write(std::string_view bytes) override {
    const std::uint64_t fits = room_ - std::min(room_, inner_->size());
    if (bytes.size() <= fits) return inner_->write(bytes);
    inner_->write(bytes.substr(0, fits));
    return FileError{61, "Disk full"};
  }
  FileStatus close() override { return inner_->close(); }

 private:
  std::unique_ptr<OutputFile> inner_;
  std::uint64_t room_;
};

}  // namespace

bool ProbeFileSystem::is_ordinary_file(std::string_view path) const {
  looked_up_.emplace_back(path);
  return HostFileSystem::is_ordinary_file(path);
}

Expected<std::unique_ptr<InputFile>> ProbeFileSystem::open_read(std::string_view path) {
  if (matches(path, denied_suffix_)) return FileError{70, "Permission denied"};
  return HostFileSystem::open_read(path);
}

Expected<std::unique_ptr<OutputFile>> ProbeFileSystem::create_file(std::string_view path) {
  auto file = HostFileSystem::create_file(path);
  if (!file || !matches(path, full_suffix_)) return file;
  return std::unique_ptr<OutputFile>(new FullOutputFile(std::move(*file), room_));
}

FileStatus ProbeFileSystem::delete_file_at(const EntryPath& file) {
  const std::string path = file.shown();
  if (matches(path, undeletable_suffix_)) return FileError{70, "Permission denied"};
  return record_deletion(path, HostFileSystem::delete_file_at(file));
}

FileStatus ProbeFileSystem::delete_folder_at(const EntryPath& folder) {
  const std::string path = folder.shown();
  if (matches(path, undeletable_suffix_)) return FileError{75, "Path/File access error"};
  return record_deletion(path, HostFileSystem::delete_folder_at(folder));
}

FileStatus ProbeFileSystem::record_deletion(std::string_view path, FileStatus status) {
  if (!status) deleted_.emplace_back(path);
  return status;
}

}  // namespace corvane::testing
