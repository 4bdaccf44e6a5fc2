// Form2, the pen-from-image window: the user picks a disc image and the USB pen's
// drive, and the image's entries are unpacked into the drive's root folder with a
// status line and a progress bar.
#pragma once

#include "ui/held_dialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvane::ui {

class DriveList;
struct Services;

// Neither Escape nor the close box ends the window while an extraction runs.
class Form2 : public HeldDialog {
  Q_OBJECT

 public:
  explicit Form2(Services& services, QWidget* parent = nullptr);

  DriveList* drive_list() const { return drive1_; }
 private:
  void build_source_frame();
  void build_destination_frame();
  void choose_image();
  void ok_clicked();
  // OK, CANCEL, "..." and the drive list, which an extraction disables.
  void set_controls_enabled(bool enabled);

  Services& services_;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QLabel* label1_ = nullptr;
  QProgressBar* progress_bar1_ = nullptr;
  DriveList* drive1_ = nullptr;
};

}  // namespace corvane::ui
