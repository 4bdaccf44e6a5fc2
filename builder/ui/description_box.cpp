#include "ui/description_box.h"

#include <QSignalBlocker>

namespace corvane::ui {

namespace {
int stored_length(const QString& text) { return int(text.size() + text.count(QLatin1Char('\n'))); }
}  // namespace

DescriptionBox::DescriptionBox(int max_length, QWidget* parent)
    : QPlainTextEdit(parent), max_length_(max_length) {
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  connect(this, &QPlainTextEdit::textChanged, this, &DescriptionBox::keep_within_limit);
}

QString DescriptionBox::text() const {
  QString text = toPlainText();
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text;
}

void DescriptionBox::set_text(const QString& crlf_text) {
  QString text = crlf_text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // A text set by the program may be longer than the user may type.
  const QSignalBlocker quiet(this);
  setPlainText(text);
  accepted_ = text;
  accepted_cursor_ = 0;
}

// An edit that would go past the limit is taken back whole; one that shortens
// a longer text set by the program is kept.
void DescriptionBox::keep_within_limit() {
  const QString now = toPlainText();
  if (stored_length(now) <= max_length_ || stored_length(now) < stored_length(accepted_)) {
    accepted_ = now;
    accepted_cursor_ = textCursor().position();
    return;
  }
  const QSignalBlocker quiet(this);
  setPlainText(accepted_);
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::min<int>(accepted_cursor_, int(accepted_.size())));
  setTextCursor(cursor);
}

}  // namespace corvane::ui
