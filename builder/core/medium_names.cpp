#include "core/medium_names.h"

#include <optional>
#include <string>

#include "core/build_messages.h"
#include "core/install_script.h"
#include "code_page/code_page.h"

namespace corvane {

namespace {

constexpr std::string_view kTrailingDot = "A file or folder name cannot end in a dot: the medium would drop it.";

// A name that stands for one file or folder inside its parent.
bool is_plain_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

// A plain name that comes back from the medium as it was written.
bool is_carried_name(const std::string& name) { return is_plain_name(name) && !name.ends_with('.'); }

std::optional<std::string> uncarried_name(const app_rec& entry) {
  const std::string apppath = entry.apppath.trimmed();
  if (!apppath.empty() && !is_carried_name(apppath)) return apppath;
  if (const std::string elffile = entry.elffile.trimmed(); !is_carried_name(elffile)) return elffile;
  for (int k = 0; k < file_count(entry); ++k)
    if (const std::string name = entry.files[k].trimmed(); !is_carried_name(name)) return name;
  return std::nullopt;
}

// A path of the script that the console's reader would cut, reading its rest as script text.
bool is_overlong(const std::string& path) { return to_code_page(path).size() > kMaxScriptPath; }

std::optional<std::string> overlong_path(const app_rec& entry) {
  if (const std::string path = medium_start_path(entry); is_overlong(path)) return path;
  for (int k = 0; k < file_count(entry); ++k)
    if (const std::string path = medium_copy_path(entry, k); is_overlong(path)) return path;
  return std::nullopt;
}

}  // namespace

bool refuse_uncarried_names(MsgBox& messages, const Project& project) {
  for (int i = 0; i < entry_count(project); ++i) {
    const app_rec& entry = project.rec[i];
    if (is_separator(entry)) continue;
    if (const auto name = uncarried_name(entry)) {
      show_name_failure(messages, *name, is_plain_name(*name) ? kTrailingDot : "");
      return true;
    }
    if (const auto path = overlong_path(entry)) {
      show_path_failure(messages, *path);
      return true;
    }
  }
  return false;
}

}  // namespace corvane
