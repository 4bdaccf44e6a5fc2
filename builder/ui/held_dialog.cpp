/*
 * reject and closeEvent check working_, which hold_open_while sets just before the work runs and
 * clears just after it.
 */
#include "ui/held_dialog.h"

#include <QCloseEvent>

namespace corvane::ui {

void HeldDialog::reject() {
  if (!working_) QDialog::reject();
}

void HeldDialog::closeEvent(QCloseEvent* event) {
  if (working_)
    event->ignore();
  else
    QDialog::closeEvent(event);
}

void HeldDialog::hold_open_while(const std::function<void()>& work) {
  working_ = true;
  work();
  working_ = false;
}

}  // namespace corvane::ui
