// Where ProcessFile writes an entry, and which names must not be written at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iso {

// True when `name`, taken relative to a destination folder, stays inside it: no "." or ".." part, no
// absolute or empty part (a leading, trailing or doubled separator) and no drive or stream (":").
// Both "\" and "/" separate parts.
bool stays_inside(std::string_view name);

// An entry's place: the folder the caller named, reached as the host reaches it, and the parts of
// the name below it, the last one being the entry itself, as the host names them (UTF-8). Only the
// parts are written under.
struct TargetPath {
    std::string folder;
    std::vector<std::string> parts;
};

// The place for the host folder `dest_path` and the Windows-1252 name `dest_name` ("\" or "/"
// between parts). With a null or empty dest_path the name is the whole path: its folder is
// everything before its last part, and only that part is a Windows-1252 name.
// Nothing when the name would leave the folder or its last part names no entry ("", "." or "..").
std::optional<TargetPath> target_path(const char* dest_path, const char* dest_name);

}  // namespace iso
