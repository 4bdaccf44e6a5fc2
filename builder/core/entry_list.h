#pragma once

#include <string>

#include "core/project.h"

namespace corvane {

// The project window's entry list box (`List1`). Each item carries, besides its text, a
// tag: the table index of the entry it was filled from. Moving or removing an item must
// move or remove its tag with it; `reorder` uses the tags to tell entries of equal titles
// apart.
class EntryList {
 public:
  virtual ~EntryList() = default;
  virtual void clear() = 0;
  virtual void add_item(const std::string& text, int tag) = 0;
  virtual int count() const = 0;
  virtual std::string item_text(int index) const = 0;
  virtual int item_tag(int index) const = 0;
  virtual void set_item_tag(int index, int tag) = 0;
};

// The project window's commands that need at least one entry.
enum class EntryCommand { MakePen, Edit, Remove, MakeBin };  // Command4, Command5, Command6, Command8

class EntryCommands {
 public:
  virtual ~EntryCommands() = default;
  virtual void set_enabled(EntryCommand command, bool enabled) = 0;
};

// Refills the list from entries 0 to rec_count - 1, each as its full padded title, then
// calls setcontrol.
void reload_rec(const Project& project, EntryList& list, EntryCommands& commands);
// Enables MAKE PEN, EDIT, REMOVE and MAKE BIN, in that order, when the project has an
// entry, and disables them otherwise.
void setcontrol(const Project& project, EntryCommands& commands);
// Rearranges entries 0 to rec_count - 1 into the order of the list's items, after the
// list has had two items swapped or one removed. Every entry keeps its own contents: the
// result is always a rearrangement of the entries, none lost or doubled. After a removal
// the removed entry lands in slot rec_count - 1, which the caller then drops by lowering
// rec_count.
void reorder(Project& project, EntryList& list);

}  // namespace corvane
