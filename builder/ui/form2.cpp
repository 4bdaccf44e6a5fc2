/*
 * Builds the pen-from-image window and runs the image extraction behind its OK button.
 * choose_image puts the picked file's path into Label1, which is also the field that ok_clicked
 * reads. ok_clicked confirms the drive, disables the controls, and hands the image module two
 * adapters: one sends its status captions to Label1, the other sends its progress to ProgressBar1.
 * The extraction runs inside hold_open_while, so Escape and the close box are ignored until
 * ExtractImage returns.
 */
#include "ui/form2.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <initializer_list>

#include "core/bas_iso.h"
#include "core/cls_common_dialog.h"
#include "core/project.h"
#include "platform/message_box.h"
#include "ui/drive_list.h"
#include "ui/pen_drive_question.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {

// Label1 as the extraction's status line: each caption is painted at once.
class LabelStatus : public StatusLine {
 public:
  explicit LabelStatus(QLabel& label) : label_(label) {}
  void set_caption(const std::string& caption) override {
    label_.setText(QString::fromStdString(caption));
    // repaint draws each caption before set_caption returns, without waiting for the event loop to
    // get round to it.
    label_.repaint();
  }

 private:
  QLabel& label_;
};

// Sends the extraction's progress values to ProgressBar1. Both adapters hold references, so they
// must not outlive the widgets they write to.
class BarProgress : public ProgressBar {
 public:
  explicit BarProgress(QProgressBar& bar) : bar_(bar) {}
  void set_value(int value) override { bar_.setValue(value); }

 private:
  QProgressBar& bar_;
};

// A caption centred horizontally and kept at the top of its rectangle.
QLabel* make_caption(QWidget* parent, const char* name, const char* caption, QRect place) {
  QLabel* label = make_label(parent, name, QString::fromLatin1(caption), place, true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

Form2::Form2(Services& services, QWidget* parent)
    : HeldDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      services_(services) {
  set_up_form(this, "Form2", QStringLiteral("CORVANE PC 1.0"), twips_size(5190, 3480));
  build_source_frame();
  build_destination_frame();
  command1_ = make_button(this, "Command1", QStringLiteral("OK"), QString(),
                          twips_rect(960, 3000, 855, 375));
  command2_ = make_button(this, "Command2", QStringLiteral("CANCEL"), QString(),
                          twips_rect(3360, 3000, 855, 375));
  connect(command1_, &QPushButton::clicked, this, &Form2::ok_clicked);
  connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
}

void Form2::build_source_frame() {
  QGroupBox* frame1 =
      make_frame(this, "Frame1", QStringLiteral("Source"), twips_rect(120, 120, 4935, 1575));
  make_caption(frame1, "Label3", "PLEASE SELECT ISO IMAGE", twips_rect(240, 240, 4455, 555));
  command3_ = make_button(frame1, "Command3", QStringLiteral("..."), QString(),
                          twips_rect(360, 720, 375, 255));
  connect(command3_, &QPushButton::clicked, this, &Form2::choose_image);
  label1_ = make_label(frame1, "Label1", QStringLiteral("SELECT IMAGE"),
                       twips_rect(840, 720, 3735, 495), true);
  // Paths and entry names from the image are shown as they are, never as markup.
  label1_->setTextFormat(Qt::PlainText);
  progress_bar1_ = make_progress_bar(frame1, "ProgressBar1", twips_rect(360, 1320, 4215, 135));
}

void Form2::build_destination_frame() {
  QGroupBox* frame2 =
      make_frame(this, "Frame2", QStringLiteral("Destination"), twips_rect(120, 1800, 4935, 1095));
  make_caption(frame2, "Label2", "PLEASE SELECT YOUR USB PEN DRIVE LETTER",
               twips_rect(240, 240, 4455, 555));
  drive1_ = new DriveList(services_.drives, services_.files, services_.msgbox,
                          QString::fromStdString(services_.current_folder), frame2);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  drive1_->setGeometry(twips_rect(840, 600, 3135, 315));
}

// A fresh dialog object each time, so a cancel leaves the chosen image as it was.
void Form2::choose_image() {
  clsCommonDialog dialog(services_.dialogs);
  dialog.CancelError = true;
  dialog.Filter = "*.iso (ISO IMAGE)|*.ISO|*.bin (BIN IMAGE)|*.bin";
  // 6144 equals 0x0800 | 0x1000, the same flags that MainForm's OPEN sets as
  // kPathAndFileMustExist.
  dialog.Flags = 6144;
  dialog.ShowOpen();
  // Label1 changes only when a file name came back, so an empty name leaves the previous choice in
  // place.
  if (!dialog.FileName.empty()) label1_->setText(QString::fromStdString(dialog.FileName));
}

void Form2::ok_clicked() {
  // If the drive is not confirmed, the method stops before anything has changed.
  if (!confirm_pen_drive(services_, *drive1_)) return;
  set_controls_enabled(false);
  // confirm_pen_drive leaves the chosen drive in project.pen_drive, and the trailing backslash
  // makes dest that drive's root folder.
  std::string dest = services_.project.pen_drive + "\\";
  LabelStatus status(*label1_);
  BarProgress bar(*progress_bar1_);
  bool tried = false;
  // The image path is read from Label1 now, because the status captions will overwrite Label1
  // during the extraction.
  const std::string image = label1_->text().toStdString();
  // While the work runs, working_ is set, so reject and the close box do nothing. tried records
  // whether ExtractImage went ahead.
  hold_open_while([&] { tried = services_.image_module->ExtractImage(dest, image, status, bar); });
  // A refused name leaves the pen untouched: the window stays for another choice.
  if (!tried) return set_controls_enabled(true);
  // On success the window closes through accept, and its controls stay disabled as it ends.
  services_.msgbox.show("HOMEBREW USB PEN COMPLETED", Buttons::Ok | Icon::None);
  accept();
}

void Form2::set_controls_enabled(bool enabled) {
  // The drive list is disabled along with the buttons, so the target drive cannot change while an
  // extraction runs.
  for (QWidget* control : std::initializer_list<QWidget*>{command1_, command2_, command3_, drive1_})
    control->setEnabled(enabled);
}

}  // namespace corvane::ui
