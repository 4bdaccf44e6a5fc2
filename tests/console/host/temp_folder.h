// A fresh folder under the system's temporary folder, deleted at the end of a test.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    // The folder name ends in a number from std::random_device, so instances and runs get
    // differing folders.
    path_ = std::filesystem::temp_directory_path() / ("corvane-host-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code error;
    // The error_code overload keeps the destructor from throwing; a failed removal leaves the
    // folder behind.
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& relative, const std::string& bytes) const {
    const auto file = path_ / relative;
    // Parents are made first, so `relative` may name subfolders; binary mode writes the bytes
    // unchanged.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};
