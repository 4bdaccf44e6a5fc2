// The project loader on a random project file and record file. Input: one flags byte, two
// bytes of project-file length (little-endian), the project file, then the leading bytes of the
// record file. With flag bit 0 the record file goes on with zero bytes to its full length, so
// that the loader gets past the length check and decodes the input's records among empty ones.
// Both files are served from memory; the named application files are looked for in a scratch
// drive c:, which holds APP\APP.ELF.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/project_files.h"
#include "core/record_file.h"
#include "platform/host_file_system.h"
#include "platform/scripted_message_box.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;

constexpr std::string_view kProjectPath = "c:\\p.kst";
constexpr std::string_view kRecordPath = "c:\\p.kst.dat";

class NoList : public EntryList {
 public:
  void clear() override { count_ = 0; }
  void add_item(const std::string&, int) override { ++count_; }
  int count() const override { return count_; }
  std::string item_text(int) const override { return {}; }
  int item_tag(int) const override { return 0; }
  void set_item_tag(int, int) override {}

 private:
  int count_ = 0;
};

class NoCommands : public EntryCommands {
 public:
  void set_enabled(EntryCommand, bool) override {}
};

class NoWindow : public LoadingWindow {
 public:
  void show() override {}
  void unload() override {}
};

// A file's bytes followed by zero bytes up to its length.
class MemoryFile : public InputFile {
 public:
  MemoryFile(std::string_view bytes, std::size_t length)
      : bytes_(bytes), length_(std::max(length, bytes.size())) {}
  std::uint64_t size() const override { return length_; }
  FileStatus read(char* buffer, std::size_t count) override {
    if (count > length_ - position_) return FileError{62, "Input past end of file"};
    const std::size_t left = bytes_.size() - std::min(position_, bytes_.size());
    const std::size_t copied = std::min(count, left);
    std::memcpy(buffer, bytes_.data() + position_, copied);
    std::memset(buffer + copied, 0, count - copied);
    position_ += count;
    return std::nullopt;
  }

 private:
  std::string_view bytes_;
  std::size_t length_;
  std::size_t position_ = 0;
};

// The scratch drive with the project's two files in memory.
class ProjectDrive : public HostFileSystem {
 public:
  ProjectDrive(const fs::path& root, std::string_view project, std::string_view records,
               std::size_t record_length)
      : HostFileSystem(DriveMap({{'c', root, ""}})),
        project_(project),
        records_(records),
        record_length_(record_length) {}

  Lookup is_ordinary_file(std::string_view path) const override {
    if (path == kProjectPath || path == kRecordPath) return true;
    return HostFileSystem::is_ordinary_file(path);
  }
  Expected<std::unique_ptr<InputFile>> open_read(std::string_view path) override {
    if (path == kProjectPath) return opened(project_, project_.size());
    if (path == kRecordPath) return opened(records_, record_length_);
    return HostFileSystem::open_read(path);
  }

 private:
  static Expected<std::unique_ptr<InputFile>> opened(std::string_view bytes, std::size_t length) {
    return std::unique_ptr<InputFile>(std::make_unique<MemoryFile>(bytes, length));
  }

  std::string_view project_;
  std::string_view records_;
  std::size_t record_length_;
};

const fs::path& drive() {
  static const fs::path root = [] {
    const fs::path path = fs::temp_directory_path() / ("project-loader-fuzz-" + std::to_string(getpid()));
    fs::create_directories(path / "APP");
    std::ofstream(path / "APP" / "APP.ELF") << "elf";
    std::atexit([] { fs::remove_all(drive()); });
    return path;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool pad = (data[0] & 1) != 0;
  const std::size_t project_size = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
  const std::string_view project(reinterpret_cast<const char*>(data) + 3, project_size);
  const std::string_view records(project.data() + project_size, size - 3 - project_size);

  ProjectDrive files(drive(), project, records, pad ? kRecordFileLength : records.size());
  ScriptedMessageBox messages;
  NoList list;
  NoCommands commands;
  NoWindow form1;
  static Project project_table;  // large: kept between runs like the builder's one project
  opendat(project_table, std::string(kProjectPath), {files, messages, list, commands, form1});
  return 0;
}
