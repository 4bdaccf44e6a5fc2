// Modal message boxes shown with QMessageBox.
#pragma once

#include <memory>

#include "platform/message_box.h"

class QMessageBox;
class QWidget;

namespace corvane::ui {

class QtMessageBox : public MsgBox {
 public:
  // The box as it is shown: text, icon, buttons and title.
  static std::unique_ptr<QMessageBox> make_box(const Message& message, QWidget* parent);

 protected:
  Answer present(const Message& message) override;
};

}  // namespace corvane::ui
