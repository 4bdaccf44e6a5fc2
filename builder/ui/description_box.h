// A multi-line text box that holds at most a given number of characters,
// counting each line break as two (CR LF), as the builder stores it.
#pragma once

#include <QPlainTextEdit>

namespace corvane::ui {

class DescriptionBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  DescriptionBox(int max_length, QWidget* parent = nullptr);

  // The text with CR LF line breaks.
  QString text() const;
  void set_text(const QString& crlf_text);

 private:
  void keep_within_limit();

  int max_length_;
  QString accepted_;
  int accepted_cursor_ = 0;
};

}  // namespace corvane::ui
