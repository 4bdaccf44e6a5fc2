// The file list: the ordinary files of one folder that match a pattern, with
// single or extended multiple selection. A new folder clears the selection.
// A pattern may hold several, separated by ";" ("*.iso;*.bin").
#pragma once

#include <QListWidget>

namespace corvane {
class FileSystem;
class MsgBox;
}  // namespace corvane

namespace corvane::ui {

class FileList : public QListWidget {
  Q_OBJECT

 public:
  FileList(const FileSystem& files, MsgBox& msgbox, const QString& pattern,
           QAbstractItemView::SelectionMode mode, QWidget* parent = nullptr);

  // The folder in normal form: no trailing "\" except at a drive root.
  QString path() const { return path_; }
  // Lists a folder; false, after a message, when it cannot be listed, and the list is then
  // empty.
  bool set_path(const QString& folder);
  // Lists the current folder again with another pattern.
  void set_pattern(const QString& pattern);
  // The selected file's name, empty when none is selected.
  QString file_name() const;
  bool is_selected(int row) const { return item(row)->isSelected(); }
  QString text(int row) const { return item(row)->text(); }

 private:
  const FileSystem& files_;
  MsgBox& msgbox_;
  QString pattern_;
  QString path_;
};

}  // namespace corvane::ui
