// A dialog that neither Escape nor the close box ends while it runs a piece of work.
#pragma once

#include <QDialog>
#include <functional>

namespace corvane::ui {

class HeldDialog : public QDialog {
  Q_OBJECT

 public:
  using QDialog::QDialog;

  // Whether the work is running.
  bool working() const { return working_; }

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Runs `work` with the dialog held open.
  void hold_open_while(const std::function<void()>& work);

 private:
  bool working_ = false;
};

}  // namespace corvane::ui
