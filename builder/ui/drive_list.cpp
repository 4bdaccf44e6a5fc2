/*
 * Fills the combo box from the drive map and keeps ready_index_ on the last drive found ready.
 * on_index_changed checks every later change, going back to ready_index_ when the drive is not
 * ready and emitting drive_changed when it is.
 */
#include "ui/drive_list.h"

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "ui/folder_path.h"

namespace corvane::ui {

DriveList::DriveList(const DriveMap& drives, const FileSystem& files, MsgBox& msgbox,
                     const QString& current_folder, QWidget* parent)
    : QComboBox(parent), files_(files), msgbox_(msgbox) {
  for (const Drive& drive : drives.drives())
    addItem(QString::fromStdString(DriveMap::display_name(drive)));
  // Matching uses the first two characters in lowercase: "C:\DATA" finds "c: [SYS]". With no match
  // the list starts on the first entry.
  const int current = findText(current_folder.left(2).toLower(), Qt::MatchStartsWith);
  setCurrentIndex(current >= 0 ? current : 0);
  // Set before the connection, so the starting drive is taken without a readiness check.
  ready_index_ = currentIndex();
  connect(this, &QComboBox::currentIndexChanged, this, &DriveList::on_index_changed);
}

bool DriveList::is_ready(int index) const {
  return index >= 0 && files_.folder_exists(drive_root(itemText(index)).toStdString()).yes();
}

void DriveList::say_not_ready(const QString& drive) {
  msgbox_.show("Drive " + drive.left(2).toLower().toStdString() + " is not ready.",
               Buttons::Ok | Icon::Critical, "Error");
}

bool DriveList::set_drive(const QString& path_or_drive) {
  const int index = findText(path_or_drive.left(2).toLower(), Qt::MatchStartsWith);
  if (index < 0) {
    say_not_ready(path_or_drive);
    return false;
  }
  setCurrentIndex(index);
  // setCurrentIndex runs on_index_changed at once, and it may go back to ready_index_, so
  // comparing the indexes tells whether the move held.
  return currentIndex() == index;
}

void DriveList::on_index_changed(int index) {
  // Returning here also stops the reset below from running the check a second time.
  if (index == ready_index_) return;
  if (!is_ready(index)) {
    say_not_ready(itemText(index));
    setCurrentIndex(ready_index_);
    return;
  }
  ready_index_ = index;
  emit drive_changed();
}

}  // namespace corvane::ui
