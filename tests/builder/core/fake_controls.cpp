/*
 * Builds project entries for tests and compares them: make_app fills every text field from the
 * title and folder, and make_separator stores only a separator title and a description. same_entry
 * compares both entries after passing them through copy_entry, and append writes into the table's
 * next free slot.
 */
#include "fake_controls.h"

namespace corvane::testing {

app_rec make_app(const std::string& title, const std::string& folder, const std::vector<std::string>& files) {
  app_rec entry;
  entry.title.store(title);
  entry.description.store("About " + title);
  entry.fullpath.store("c:\\HOMEBREW\\");
  entry.apppath.store(folder);
  entry.elffile.store(folder + ".elf");
  entry.iconsys.store("");
  entry.iconfile.store("");
  for (std::size_t k = 0; k < files.size(); ++k) entry.files[k].store(files[k]);
  entry.nfiles = static_cast<std::int16_t>(files.size());
  return entry;
}

app_rec make_separator(const std::string& text, const std::string& description) {
  app_rec entry;
  entry.title.store(separator_title(text));
  entry.description.store(description);
  return entry;
}

bool same_entry(const app_rec& a, const app_rec& b) {
  app_rec a_used, b_used;
  copy_entry(a, a_used);
  copy_entry(b, b_used);
  return a_used == b_used;
}

// The slot is chosen before the count rises, so the entry lands at the old rec_count.
void append(Project& project, const app_rec& entry) { project.rec.at(project.rec_count++) = entry; }

}  // namespace corvane::testing
