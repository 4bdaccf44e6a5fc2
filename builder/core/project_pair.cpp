#include "core/project_files.h"
#include "core/record_file.h"
#include "core/text.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

bool is_whole_record_file(FileSystem& fs, const std::string& at) {
  if (!fs.is_ordinary_file(at)) return false;
  auto opened = fs.open_read(at);
  return opened && (*opened)->size() == kRecordFileLength;
}

bool is_whole_project_file(FileSystem& fs, const std::string& at) {
  if (!fs.is_ordinary_file(at)) return false;
  auto text = fs.read_file(at, kProjectFileLimit);
  if (!text || !text->ends_with(kCrLf)) return false;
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
