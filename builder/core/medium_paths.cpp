#include "core/medium_paths.h"

#include <map>

#include "core/text.h"

namespace corvane {

namespace {

using Kind = MediumItem::Kind;

// The medium path of a file of an application: inside its folder, or in the medium root when the
// folder name is empty, as the build copies it.
std::string medium_path(const std::string& apppath, const std::string& name) {
  return apppath.empty() ? to_upper(name) : to_upper(apppath) + "\\" + to_upper(name);
}

// Whether two things at one path are one: applications share a folder of one name, and a file is
// one file when its source paths are equal or lead to one file (a second name of it, or a host
// that does not tell case apart).
bool one_thing(const MediumItem& a, const MediumItem& b, const FileSystem& fs) {
  if (a.kind == Kind::folder && b.kind == Kind::folder) return true;
  return a.kind == Kind::file && b.kind == Kind::file && (a.source == b.source || fs.same_file(a.source, b.source).yes());
}

// The medium as the build would fill it, path by path.
class MediumLayout {
 public:
  explicit MediumLayout(const FileSystem& fs) : fs_(fs) {}

  // Puts `item` at `path`; the clash when something else is there already.
  std::optional<PathClash> place(std::string path, MediumItem item) {
    const auto [there, placed] = items_.try_emplace(path, item);
    if (placed || one_thing(there->second, item, fs_)) return std::nullopt;
    if (there->second.kind == Kind::own_file) return PathClash{std::move(item), there->second, std::move(path)};
    return PathClash{there->second, std::move(item), std::move(path)};
  }

  std::optional<PathClash> place_application(const app_rec& entry) {
    const std::string apppath = entry.apppath.trimmed();
    const std::string folder = application_folder(entry);
    if (!apppath.empty())
      if (auto clash = place(to_upper(apppath), {Kind::folder, folder})) return clash;
    if (auto clash = place_file(apppath, folder, entry.elffile.trimmed())) return clash;
    for (int k = 0; k < file_count(entry); ++k)
      if (auto clash = place_file(apppath, folder, entry.files[k].trimmed())) return clash;
    return std::nullopt;
  }

 private:
  std::optional<PathClash> place_file(const std::string& apppath, const std::string& folder, const std::string& name) {
    return place(medium_path(apppath, name), {Kind::file, folder + "\\" + name});
  }

  const FileSystem& fs_;
  std::map<std::string, MediumItem> items_;
};

std::string described(const MediumItem& item) {
  const char* kinds[] = {"build's own file", "folder", "file"};
  return std::string(kinds[static_cast<int>(item.kind)]) + " \"" + item.source + "\"";
}

}  // namespace

std::optional<PathClash> medium_path_clash(const Project& project, std::span<const std::string_view> own_names,
                                           const FileSystem& fs) {
  MediumLayout layout(fs);
  for (std::string_view name : own_names) layout.place(to_upper(name), {Kind::own_file, std::string(name)});
  for (int i = 0; i < entry_count(project); ++i) {
    if (is_separator(project.rec[i])) continue;
    if (auto clash = layout.place_application(project.rec[i])) return clash;
  }
  return std::nullopt;
}

bool refuse_clash(MsgBox& messages, const std::optional<PathClash>& clash) {
  if (!clash) return false;
  // Each path on a line of its own, so that none is broken where the box wraps.
  const std::string line_break(kCrLf);
  messages.show("The " + described(clash->first) + line_break + "and the " + described(clash->second) + line_break +
                    "cannot both be written: on the medium both would be " + clash->medium_path + ".",
                Buttons::Ok | Icon::Critical, "Error");
  return true;
}

}  // namespace corvane
