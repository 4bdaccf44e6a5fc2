// frmsep, the pen drive confirmation: asks which drive is the USB pen and has
// the user confirm it. It sets pen_drive and, on confirmation, puts "MAKE"
// into the project window's hidden label `separator`.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace corvane::ui {

class DriveList;
struct Services;

class frmsep : public QDialog {
  Q_OBJECT

 public:
  frmsep(Services& services, QLabel& separator, QWidget* parent = nullptr);

  DriveList* drive_list() const { return drive1_; }

 private:
  void ok_clicked();

  Services& services_;
  QLabel& separator_;
  DriveList* drive1_;
};

}  // namespace corvane::ui
