#include "core/written_names.h"

#include "platform/file_system.h"

namespace corvane {

std::optional<std::string> unwritable_name(std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (!has_windows_form(name)) return std::string(name);
  return std::nullopt;
}

std::optional<std::string> unwritable_name(const Project& project) {
  for (int i = 0; i < entry_count(project); ++i) {
    const app_rec& entry = project.rec[i];
    if (is_separator(entry)) continue;
    if (auto name = unwritable_name({entry.fullpath.trimmed(), entry.apppath.trimmed(), entry.elffile.trimmed()}))
      return name;
    for (int k = 0; k < file_count(entry); ++k)
      if (auto name = unwritable_name({entry.files[k].trimmed()})) return name;
  }
  return std::nullopt;
}

bool refuse_unwritable(MsgBox& messages, const std::optional<std::string>& name) {
  if (!name) return false;
  messages.show("The name \"" + *name + "\" cannot be written: it has characters outside Windows-1252 or control characters.",
                Buttons::Ok | Icon::Critical, "Error");
  return true;
}

}  // namespace corvane
