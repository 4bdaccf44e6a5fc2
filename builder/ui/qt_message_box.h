// Modal message boxes shown with QMessageBox.
#pragma once

#include "platform/message_box.h"

namespace corvane::ui {

class QtMessageBox : public MsgBox {
 protected:
  Answer present(const Message& message) override;
};

}  // namespace corvane::ui
