#pragma once

#include <string>
#include <string_view>

namespace corvane {

// The part of a path after its last "\": the whole path when it has none, empty when
// the path ends with "\".
std::string leaf_name(std::string_view path);
// The part of a path up to and including its last "\": empty when it has none.
std::string parent_path(std::string_view path);

// A folder path and a name joined with one "\" between them.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace corvane
