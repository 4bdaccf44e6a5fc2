#pragma once

#include <cstdint>
#include <string>

#include "platform/host_file_system.h"

namespace corvane::testing {

// A host file system that fails on request: opening chosen files for reading is denied,
// and writing chosen files runs out of room after a number of bytes.
class FaultyFileSystem : public HostFileSystem {
 public:
  using HostFileSystem::HostFileSystem;

  // Opening for reading a file whose path ends with `suffix` is denied.
  void deny_reads(std::string suffix) { denied_suffix_ = std::move(suffix); }
  // Files whose path ends with `suffix` take `room` bytes, then report a full disk.
  void fill_after(std::string suffix, std::uint64_t room) {
    full_suffix_ = std::move(suffix);
    room_ = room;
  }

  Expected<std::unique_ptr<InputFile>> open_read(std::string_view path) override;
  Expected<std::unique_ptr<OutputFile>> create_file(std::string_view path) override;

 private:
  std::string denied_suffix_;
  std::string full_suffix_;
  std::uint64_t room_ = 0;
};

}  // namespace corvane::testing
