// The project window's List1 as the core's entry list: item texts with their
// table-index tags.
#pragma once

#include "core/entry_list.h"

class QListWidget;

namespace corvane::ui {

class EntryListBox : public EntryList {
 public:
  explicit EntryListBox(QListWidget& list) : list_(list) {}

  void clear() override;
  void add_item(const std::string& text, int tag) override;
  int count() const override;
  std::string item_text(int index) const override;
  int item_tag(int index) const override;
  void set_item_tag(int index, int tag) override;

  // The selected item's index, -1 when nothing is selected.
  int selected_index() const;
  // Exchanges two items, texts and tags together.
  void swap_items(int a, int b);
  // Removes an item and leaves nothing selected.
  void remove_item(int index);

 private:
  QListWidget& list_;
};

}  // namespace corvane::ui
