/*
 * Copies the drive list's drive, letter and colon only, into the project's pen_drive and asks
 * through the message box whether it is right; only OK confirms.
 */
#include "ui/pen_drive_question.h"

#include "core/project.h"
#include "platform/message_box.h"
#include "ui/drive_list.h"
#include "ui/services.h"

namespace corvane::ui {

bool confirm_pen_drive(Services& services, const DriveList& drive_list) {
  services.project.pen_drive = drive_list.drive().left(2).toStdString();
  const Answer answer = services.msgbox.show(
      services.project.pen_drive + " is your usb pen drive letter? Are you sure?",
      Buttons::OkCancel | Icon::None);
  return answer == Answer::Ok;
}

}  // namespace corvane::ui
