// The file dialog on the builder's drives, made of the builder's own lists: the
// name box over the current folder's files, the folder list beside them, the
// file types and the drive list below. Every path it shows and hands back is in
// Windows form; OK takes a name in the current folder, a path from the drive's
// root or a whole path on one of the builder's drives, and opens a folder that
// such a name names.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;

namespace corvane {
class DriveMap;
class FileSystem;
class MsgBox;
}  // namespace corvane

namespace corvane::ui {

class DriveList;
class FileList;
class FolderList;

class DriveFileDialog : public QDialog {
  Q_OBJECT

 public:
  struct Request {
    QString title;
    // File types: a description as it is shown and its patterns, ";" between several.
    QList<QPair<QString, QString>> types;
    int type = 0;  // the type selected at start, from 0
    QString folder;  // the folder it opens in, reachable, in Windows form
    QString name;    // the name box's text at start
    QString default_ext;  // added to a name without an extension; no dot
    bool path_must_exist = false;
    bool file_must_exist = false;
  };

  DriveFileDialog(const DriveMap& drives, const FileSystem& files, MsgBox& msgbox,
                  const Request& request, QWidget* parent = nullptr);

  // After OK: the chosen file's Windows-form path and the file type in force, from 0.
  QString chosen() const { return chosen_; }
  int type() const;

 private:
  void build_lists(const Request& request);
  void build_choosers(const Request& request);
  void open_folder(const QString& folder);
  void folder_opened();
  void file_picked(QListWidgetItem* item);
  void ok_clicked();
  // Says why a name is refused; the dialog stays open.
  void refuse(const QString& path, const QString& why);

  const DriveMap& drives_;
  const FileSystem& files_;
  MsgBox& msgbox_;
  QString title_;
  QString default_ext_;
  bool path_must_exist_;
  bool file_must_exist_;
  QList<QPair<QString, QString>> types_;
  QLineEdit* name_ = nullptr;
  FileList* file_list_ = nullptr;
  QLabel* folder_label_ = nullptr;
  FolderList* folder_list_ = nullptr;
  QComboBox* type_list_ = nullptr;
  DriveList* drive_list_ = nullptr;
  QString chosen_;
};

}  // namespace corvane::ui
