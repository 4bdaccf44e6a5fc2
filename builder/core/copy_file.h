#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/file_system.h"
#include "platform/message_box.h"

namespace corvane {

// What a file copy reports to and through the build window.
struct CopyContext {
  FileSystem& fs;
  MsgBox& messages;
  std::function<void(int)> set_progress;  // the progress bar, 0 to 100
  std::function<void()> pump_events;      // lets pending window events run
};

inline constexpr std::size_t kCopyBlock = 1024;

// Copies one file in blocks of 1024 bytes, showing the share copied after each block and
// letting window events run. Returns the source's length in bytes, or -1 after telling
// the user what failed. A destination written in part is deleted again.
std::int64_t CopyFile(const CopyContext& context, std::string_view source, std::string_view destination);

}  // namespace corvane
