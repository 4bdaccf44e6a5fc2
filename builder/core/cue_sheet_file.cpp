#include "core/cue_sheet_file.h"

#include "core/disc_script.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

// A CUE sheet is whole when it holds exactly the sheet's fixed text: a copy cut short is shorter.
// One that is not there is not whole; one that cannot be read fails the check.
WholeCheck whole_cue_sheet(FileSystem& fs) {
  return [&fs](const std::string&, const std::string& at) -> Lookup {
    const std::string text = to_code_page(cue_sheet_text());
    const auto bytes = fs.read_file(at, text.size() + 1);
    if (!bytes) return names_nothing(bytes.error()) ? Lookup(false) : Lookup(bytes.error());
    return *bytes == text;
  };
}

}  // namespace

FileStatus replace_cue_sheet(FileSystem& fs, const std::string& path) {
  return fs.replace_files({{path, to_code_page(cue_sheet_text())}}, whole_cue_sheet(fs));
}

FileStatus settle_cue_sheet(FileSystem& fs, const std::string& path) {
  return fs.settle_replacement({path}, whole_cue_sheet(fs));
}

}  // namespace corvane
