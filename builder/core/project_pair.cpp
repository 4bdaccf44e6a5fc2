#include "core/project_files.h"
#include "core/record_file.h"
#include "core/text.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

// A file that is not there, or is no ordinary file, is not whole; one that cannot be looked up,
// opened or read fails the check.
Lookup is_whole_record_file(FileSystem& fs, const std::string& at) {
  const Lookup there = fs.is_ordinary_file(at);
  if (!there.yes()) return there;
  auto opened = fs.open_read(at);
  if (!opened) return opened.error();
  return (*opened)->size() == kRecordFileLength;
}

Lookup is_whole_project_file(FileSystem& fs, const std::string& at) {
  const Lookup there = fs.is_ordinary_file(at);
  if (!there.yes()) return there;
  auto text = fs.read_file(at, kProjectFileLimit);
  if (!text) return text.error();
  if (!text->ends_with(kCrLf)) return false;
  const auto lines = text_lines(from_code_page(*text));
  return lines.size() == 2 && saved_count(lines[1]).has_value();
}

}  // namespace

WholeCheck whole_pair_file(FileSystem& fs, const std::string& project_file) {
  return [&fs, record_file = project_file + ".dat"](const std::string& path, const std::string& at) {
    return path == record_file ? is_whole_record_file(fs, at) : is_whole_project_file(fs, at);
  };
}

FileStatus settle_project_files(FileSystem& fs, const std::string& project_file) {
  return fs.settle_replacement({project_file + ".dat", project_file}, whole_pair_file(fs, project_file));
}

}  // namespace corvane
