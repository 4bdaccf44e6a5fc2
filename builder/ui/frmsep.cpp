/*
 * Builds the pen-drive confirmation dialog, which reports its outcome through the caller's hidden
 * label rather than a return value. MainForm clears that label, runs the dialog with exec, and
 * reads the label back afterwards. ok_clicked writes "MAKE" into it only after confirm_pen_drive
 * succeeds. A cancel, the close box or a refused drive therefore all leave the label empty, and no
 * build follows.
 */
#include "ui/frmsep.h"

#include <QLabel>
#include <QPushButton>

#include "builder_art.h"
#include "core/project.h"
#include "platform/message_box.h"
#include "ui/background.h"
#include "ui/drive_list.h"
#include "ui/pen_drive_question.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

frmsep::frmsep(Services& services, QLabel& separator, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      services_(services),
      separator_(separator) {
  set_up_form(this, "frmsep", QStringLiteral("CORVANE PC 1.0"), twips_size(3975, 1575));
  add_background(this, art::kPenConfirm);
  QLabel* label2 =
      make_label(this, "Label2", QStringLiteral("PLEASE SELECT YOUR USB PEN DRIVE LETTER"),
                 twips_rect(120, 120, 3735, 555), true);
  label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  drive1_ = new DriveList(services.drives, services.files, services.msgbox,
                          QString::fromStdString(services.current_folder), this);
  drive1_->setObjectName(QStringLiteral("Drive1"));
  drive1_->setGeometry(twips_rect(480, 600, 3135, 315));
  QPushButton* ok = make_button(this, "Command1", QStringLiteral("OK"), QString(),
                                twips_rect(960, 1080, 855, 375));
  QPushButton* cancel = make_button(this, "Command2", QStringLiteral("CANCEL"), QString(),
                                    twips_rect(2160, 1080, 855, 375));
  // Tab goes from OK to the drive list to CANCEL, set explicitly here rather than left to creation
  // order.
  setTabOrder(ok, drive1_);
  setTabOrder(drive1_, cancel);
  ok->setDefault(true);  // Enter confirms while no other button has the focus
  // OK starts with the focus, so the default button is in effect when the dialog opens.
  ok->setFocus();
  connect(ok, &QPushButton::clicked, this, &frmsep::ok_clicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmsep::ok_clicked() {
  // A refused confirmation keeps the dialog open so another drive can be chosen.
  if (!confirm_pen_drive(services_, *drive1_)) return;
  // This text is the only signal the caller reads as a confirmed drive.
  separator_.setText(QStringLiteral("MAKE"));
  accept();
}

}  // namespace corvane::ui
