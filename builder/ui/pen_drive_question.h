// The pen drive question that the pen drive confirmation and the pen-from-image
// window both ask.
#pragma once

namespace corvane::ui {

class DriveList;
struct Services;

// Sets pen_drive to the drive list's drive ("e:" from "e: [PEN]") and asks the
// user to confirm it; true when the answer is OK. pen_drive keeps the drive
// either way.
bool confirm_pen_drive(Services& services, const DriveList& drive_list);

}  // namespace corvane::ui
