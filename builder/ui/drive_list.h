// The drive list: one entry per mapped drive, shown as "e: [LABEL]", starting
// on the builder's current drive. Choosing a drive that is not ready says so
// and goes back to the drive before.
#pragma once

#include <QComboBox>

namespace corvane {
class DriveMap;
class FileSystem;
class MsgBox;
}  // namespace corvane

namespace corvane::ui {

class DriveList : public QComboBox {
  Q_OBJECT

 public:
  DriveList(const DriveMap& drives, const FileSystem& files, MsgBox& msgbox,
            const QString& current_folder, QWidget* parent = nullptr);

  // The current entry's text, such as "e: [PEN]".
  QString drive() const { return currentText(); }
  // Moves to the drive of a path or drive text ("C:\", "e:"). False, after a
  // message and with the list unchanged, when no such drive is mapped or it is
  // not ready.
  bool set_drive(const QString& path_or_drive);

 signals:
  // The drive changed to a ready drive.
  void drive_changed();

 private:
  void on_index_changed(int index);
  bool is_ready(int index) const;
  void say_not_ready(const QString& drive);

  const FileSystem& files_;
  MsgBox& msgbox_;
  int ready_index_ = -1;
};

}  // namespace corvane::ui
