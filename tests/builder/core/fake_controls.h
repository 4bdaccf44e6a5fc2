#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/entry_list.h"

namespace corvane::testing {

// A list box as the project window keeps it: items with texts and tags.
class FakeEntryList : public EntryList {
 public:
  struct Item {
    std::string text;
    int tag;
  };

  void clear() override { items.clear(); }
  void add_item(const std::string& text, int tag) override { items.push_back({text, tag}); }
  int count() const override { return static_cast<int>(items.size()); }
  std::string item_text(int index) const override { return items.at(index).text; }
  int item_tag(int index) const override { return items.at(index).tag; }
  void set_item_tag(int index, int tag) override { items.at(index).tag = tag; }

  void swap(int a, int b) { std::swap(items.at(a), items.at(b)); }
  void remove(int index) { items.erase(items.begin() + index); }

  std::vector<Item> items;
};

// Entry commands that remember every change in order.
class FakeEntryCommands : public EntryCommands {
 public:
  void set_enabled(EntryCommand command, bool enabled) override { changes.emplace_back(command, enabled); }
  std::vector<std::pair<EntryCommand, bool>> changes;
};

// An application entry with the given title, folder and files to copy.
app_rec make_app(const std::string& title, const std::string& folder, const std::vector<std::string>& files = {});
// A separator entry as the project window stores it.
app_rec make_separator(const std::string& text, const std::string& description);
// Whether two entries agree in every field that is read: `files` only up to `nfiles`.
bool same_entry(const app_rec& a, const app_rec& b);
// Appends an entry to the project's table.
void append(Project& project, const app_rec& entry);

}  // namespace corvane::testing
