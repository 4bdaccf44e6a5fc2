// Where ProcessFile writes an entry, and which names must not be written at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace iso {

// True when `name`, taken relative to a destination folder, stays inside it: no ".." part, no
// absolute or empty part (a leading, trailing or doubled separator) and no drive or stream (":").
// Both "\" and "/" separate parts.
bool stays_inside(std::string_view name);

// The host path for folder `dest_path` and name `dest_name` (the whole path when dest_path is null
// or empty), with "\" turned into the host's separator. Nothing when the name would leave the folder.
std::optional<std::string> target_path(const char* dest_path, const char* dest_name);

}  // namespace iso
