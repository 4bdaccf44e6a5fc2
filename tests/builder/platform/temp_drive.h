#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host_file_system.h"

namespace corvane::testing {

// Fresh host folders standing for drives c: and e:, removed again on destruction.
class TempDrives {
 public:
  TempDrives();
  ~TempDrives();
  TempDrives(const TempDrives&) = delete;
  TempDrives& operator=(const TempDrives&) = delete;

  const std::filesystem::path& c_root() const { return c_root_; }
  const std::filesystem::path& e_root() const { return e_root_; }
  DriveMap drives() const;
  HostFileSystem& fs() { return fs_; }

  // Host path of a Windows-form path.
  std::filesystem::path host(std::string_view windows_path) const;
  // Writes a file (creating its folders) at a Windows-form path.
  void put(std::string_view windows_path, std::string_view bytes) const;
  std::string contents(std::string_view windows_path) const;
  bool exists(std::string_view windows_path) const;

 private:
  std::filesystem::path base_;
  std::filesystem::path c_root_;
  std::filesystem::path e_root_;
  HostFileSystem fs_;
};

}  // namespace corvane::testing
