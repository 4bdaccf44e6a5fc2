/*
 * Adapts a QListWidget to the core's EntryList, keeping each item's tag in Qt::UserRole beside its
 * text. The methods that take an index pass it straight to item(), so callers must give rows from
 * 0 to count()-1.
 */
#include "ui/entry_list_box.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace corvane::ui {

namespace {
constexpr int kTagRole = Qt::UserRole;
}

void EntryListBox::clear() { list_.clear(); }

void EntryListBox::add_item(const std::string& text, int tag) {
  auto* item = new QListWidgetItem(QString::fromStdString(text), &list_);
  item->setData(kTagRole, tag);
}

int EntryListBox::count() const { return list_.count(); }

std::string EntryListBox::item_text(int index) const {
  return list_.item(index)->text().toStdString();
}

int EntryListBox::item_tag(int index) const { return list_.item(index)->data(kTagRole).toInt(); }

void EntryListBox::set_item_tag(int index, int tag) { list_.item(index)->setData(kTagRole, tag); }

int EntryListBox::selected_index() const {
  const QList<QListWidgetItem*> chosen = list_.selectedItems();
  // Uses the row of the first selected item.
  return chosen.isEmpty() ? -1 : list_.row(chosen.front());
}

// Swaps the contents rather than moving the items, so both rows and the current selection stay
// where they are.
void EntryListBox::swap_items(int a, int b) {
  QListWidgetItem* first = list_.item(a);
  QListWidgetItem* second = list_.item(b);
  const QString text = first->text();
  const QVariant tag = first->data(kTagRole);
  first->setText(second->text());
  first->setData(kTagRole, second->data(kTagRole));
  second->setText(text);
  second->setData(kTagRole, tag);
}

void EntryListBox::remove_item(int index) {
  // Blocks the list's signals while the item is deleted and the selection is cleared.
  const QSignalBlocker quiet(list_);
  delete list_.takeItem(index);
  list_.setCurrentRow(-1);
  list_.clearSelection();
}

}  // namespace corvane::ui
