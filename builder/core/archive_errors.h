// The image reader's error codes as the user is told about them.
#pragma once

#include <string>

#include "platform/message_box.h"

namespace corvane {

struct ArchiveError {
  std::string text;  // empty when the code is reported without a message
  Icon icon = Icon::None;
  bool go_on = true;
};

// The message and verdict for a code; `archive` and `entry` are the names the reader last gave.
ArchiveError archive_error(int code, const std::string& archive, const std::string& entry);

}  // namespace corvane
