// The project loader on a random project file and record file, both in a drive c: kept in a
// scratch folder. Input: one flags byte, two bytes of project-file length (little-endian), the
// project file, then the record file. With flag bit 0 the record file is padded with zero bytes
// to its full length, so that the loader gets past the length check; the named application files
// are looked for in the scratch drive, which holds APP\APP.ELF.
#include <cstddef>
#include <cstdint>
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

void write(const fs::path& path, const std::uint8_t* data, std::size_t size, std::size_t padded_to = 0) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (padded_to > size) out << std::string(padded_to - size, '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool pad = (data[0] & 1) != 0;
  const std::size_t project_size = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
  const std::uint8_t* records = data + 3 + project_size;
  const std::size_t record_size = size - 3 - project_size;
  write(drive() / "p.kst", data + 3, project_size);
  write(drive() / "p.kst.dat", records, record_size, pad ? kRecordFileLength : 0);

  HostFileSystem files(DriveMap({{'c', drive(), ""}}));
  ScriptedMessageBox messages;
  NoList list;
  NoCommands commands;
  NoWindow form1;
  static Project project;  // large: kept between runs like the builder's one project
  opendat(project, "c:\\p.kst", {files, messages, list, commands, form1});
  return 0;
}
