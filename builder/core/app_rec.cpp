/*
 * Helpers over project entries: copying one entry into another, bounding how many copy files are
 * in use, recognising and building separator titles, and joining trimmed path fields into an
 * application's paths.
 */
#include "core/app_rec.h"

#include <algorithm>

namespace corvane {

void copy_entry(const app_rec& from, app_rec& to) {
  to.title = from.title;
  to.description = from.description;
  to.fullpath = from.fullpath;
  to.apppath = from.apppath;
  to.elffile = from.elffile;
  to.iconsys = from.iconsys;
  to.iconfile = from.iconfile;
  // Only the first file_count positions are copied, so an nfiles of -3 copies none and one of 150
  // copies 101, while nfiles itself is copied unchanged below.
  std::copy_n(from.files.begin(), file_count(from), to.files.begin());
  to.nfiles = from.nfiles;
}

int file_count(const app_rec& entry) { return std::clamp<int>(entry.nfiles, 0, kMaxFiles); }

bool is_separator_title(std::string_view title) { return title.starts_with(kSeparatorMark); }

bool is_separator(const app_rec& entry) { return is_separator_title(entry.title.padded()); }

std::string separator_title(std::string_view text) {
  return std::string(kSeparatorMark) + " " + std::string(text);
}

std::string application_folder(const app_rec& entry) {
  return entry.fullpath.trimmed() + entry.apppath.trimmed();
}

std::string start_file_path(const app_rec& entry) {
  return application_folder(entry) + "\\" + entry.elffile.trimmed();
}

std::string copy_file_path(const app_rec& entry, int k) {
  return application_folder(entry) + "\\" + entry.files.at(static_cast<std::size_t>(k)).trimmed();
}

}  // namespace corvane
