#include "platform/file_system.h"

#include <algorithm>

#include "code_page/code_page.h"

namespace corvane {

namespace {

std::string staging_name(const std::string& path) { return path + ".corvane-new"; }

FileStatus write_whole(FileSystem& fs, const FileContent& file) {
  auto out = fs.create_file(staging_name(file.path));
  if (!out) return out.error();
  FileStatus status = (*out)->write(file.bytes);
  FileStatus closed = (*out)->close();
  return status ? status : closed;
}

}  // namespace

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
    if (!path.ends_with('\\')) path += '\\';
    path += name;
  }
  return path;
}

Expected<std::string> FileSystem::read_file(std::string_view path, std::uint64_t limit) {
  auto in = open_read(path);
  if (!in) return in.error();
  std::string bytes(std::min((*in)->size(), limit), '\0');
  if (FileStatus status = (*in)->read(bytes.data(), bytes.size())) return *status;
  return bytes;
}

FileStatus FileSystem::replace_files(const std::vector<FileContent>& files) {
  std::size_t written = 0;
  FileStatus failure;
  for (; written < files.size() && !failure; ++written) failure = write_whole(*this, files[written]);
  std::size_t renamed = 0;
  while (!failure && renamed < files.size()) {
    failure = rename_file(staging_name(files[renamed].path), files[renamed].path);
    if (!failure) ++renamed;
  }
  if (failure) {  // no staging file is left behind, whichever step failed
    for (std::size_t i = renamed; i < written; ++i) delete_file(staging_name(files[i].path));
  }
  return failure;
}

}  // namespace corvane
