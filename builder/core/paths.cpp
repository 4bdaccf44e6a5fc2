#include "core/paths.h"

namespace corvane {

namespace {

// Characters up to and including the last "\", 0 when there is none.
std::size_t parent_length(std::string_view path) {
  const auto last = path.rfind('\\');
  return last == std::string_view::npos ? 0 : last + 1;
}

}  // namespace

std::string leaf_name(std::string_view path) { return std::string(path.substr(parent_length(path))); }

std::string parent_path(std::string_view path) { return std::string(path.substr(0, parent_length(path))); }

std::string join_path(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.ends_with('\\')) path += '\\';
  return path + std::string(name);
}

}  // namespace corvane
