// The folder list: the path from the drive root down to the current folder,
// then the current folder's subfolders. A double click (or Enter) opens a
// folder. A folder that is gone says so and leaves the list where it was.
#pragma once

#include <QListWidget>

namespace corvane {
class FileSystem;
class MsgBox;
}  // namespace corvane

namespace corvane::ui {

class FolderList : public QListWidget {
  Q_OBJECT

 public:
  FolderList(const FileSystem& files, MsgBox& msgbox, QWidget* parent = nullptr);

  // The current folder in normal form.
  QString path() const { return path_; }
  // Opens a folder; false, after a message, when it cannot be listed.
  bool set_path(const QString& folder);

 signals:
  void path_changed();

 private:
  void open_item(QListWidgetItem* item);

  const FileSystem& files_;
  MsgBox& msgbox_;
  QString path_;
};

}  // namespace corvane::ui
