// Form2, the pen-from-image window. Only its frame for now: caption and size.
#pragma once

#include <QDialog>

namespace corvane::ui {

class Form2 : public QDialog {
  Q_OBJECT

 public:
  explicit Form2(QWidget* parent = nullptr);
};

}  // namespace corvane::ui
