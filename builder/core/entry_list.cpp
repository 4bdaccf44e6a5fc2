#include "core/entry_list.h"

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

bool same_title(std::string_view item_text, const app_rec& entry) {
  return trim_trailing_blanks(item_text) == trim_trailing_blanks(entry.title.padded());
}

// The entry for list item i: the one its tag names when that entry is still unclaimed
// and carries the item's title, otherwise the first unclaimed entry with that title.
std::optional<int> match_item(const Project& project, const EntryList& list, int i,
                              const std::vector<bool>& claimed) {
  const std::string text = list.item_text(i);
  const int tag = list.item_tag(i);
  auto fits = [&](int j) { return !claimed[j] && same_title(text, project.rec[j]); };
  if (tag >= 0 && tag < entry_count(project) && fits(tag)) return tag;
  for (int j = 0; j < entry_count(project); ++j) {
    if (fits(j)) return j;
  }
  return std::nullopt;
}

// Source entry for every position 0 to rec_count - 1: matched items first, then the
// unclaimed entries in table order fill the positions that are left.
std::vector<int> plan_order(const Project& project, const EntryList& list) {
  const int count = entry_count(project);
  const int items = std::min(list.count(), count);
  std::vector<bool> claimed(count, false);
  std::vector<int> source(count, -1);
  for (int i = 0; i < items; ++i) {
    if (auto j = match_item(project, list, i, claimed)) {
      source[i] = *j;
      claimed[*j] = true;
    }
  }
  int next_unclaimed = 0;
  for (int& from : source) {
    if (from >= 0) continue;
    while (claimed[next_unclaimed]) ++next_unclaimed;
    from = next_unclaimed;
    claimed[next_unclaimed] = true;
  }
  return source;
}

}  // namespace

void setcontrol(const Project& project, EntryCommands& commands) {
  const bool enabled = project.rec_count >= 1;
  for (EntryCommand command : {EntryCommand::MakePen, EntryCommand::Edit, EntryCommand::Remove, EntryCommand::MakeBin}) {
    commands.set_enabled(command, enabled);
  }
}

void reload_rec(const Project& project, EntryList& list, EntryCommands& commands) {
  list.clear();
  for (int i = 0; i < entry_count(project); ++i) list.add_item(project.rec[i].title.padded(), i);
  setcontrol(project, commands);
}

void reorder(Project& project, EntryList& list) {
  const std::vector<int> source = plan_order(project, list);
  for (std::size_t i = 0; i < source.size(); ++i) {
    copy_entry(project.rec[source[i]], project.rec_tmp[i]);
  }
  for (std::size_t j = 0; j < source.size(); ++j) copy_entry(project.rec_tmp[j], project.rec[j]);
  for (int i = 0; i < list.count(); ++i) list.set_item_tag(i, i);
}

}  // namespace corvane
