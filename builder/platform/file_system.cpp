/*
 * Checks names for a Windows form, builds and shows paths of entries named below a folder, and
 * reads a file's leading bytes through open_read.
 */
#include "platform/file_system.h"

#include <algorithm>

#include "code_page/code_page.h"

namespace corvane {

bool has_windows_form(std::string_view name) {
  return code_page_name(name).has_value() && !holds_control_character(name);
}

bool is_windows_name(std::string_view name) {
  return !name.empty() && !name.ends_with(' ') && !name.ends_with('.') &&
         name.find_first_of("\\/") == std::string_view::npos && has_windows_form(name);
}

EntryPath EntryPath::below(const std::string& name) const {
  EntryPath entry = *this;
  entry.names.push_back(name);
  return entry;
}

std::string EntryPath::shown() const {
  std::string path = folder;
  for (const std::string& name : names) {
    // A separator is added only when the path lacks one: folder "C:\" with names A and B shows as
    // "C:\A\B".
    if (!path.ends_with('\\')) path += '\\';
    path += name;
  }
  return path;
}

Expected<std::string> FileSystem::read_file(std::string_view path, std::uint64_t limit) {
  auto in = open_read(path);
  if (!in) return in.error();
  // The buffer holds min(size, limit) bytes: a 10-byte file with limit 4 gives its first 4.
  std::string bytes(std::min((*in)->size(), limit), '\0');
  if (FileStatus status = (*in)->read(bytes.data(), bytes.size())) return *status;
  return bytes;
}

}  // namespace corvane
