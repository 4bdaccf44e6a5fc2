/*
 * Shows MsgBox messages as modal QMessageBoxes. make_box builds the box from the message's text,
 * title, icon and button set. present runs the box and maps the clicked standard button back to an
 * Answer. Both take the same button row from the message's Buttons, so the buttons shown and the
 * answers they map to stay in step.
 */
#include "ui/qt_message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <memory>
#include <utility>
#include <vector>

namespace corvane::ui {

namespace {

// Exclamation shows as Qt's Warning icon; None gets no icon.
QMessageBox::Icon qt_icon(Icon icon) {
  switch (icon) {
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Exclamation:
      return QMessageBox::Warning;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

using ButtonRow = std::vector<std::pair<QMessageBox::StandardButton, Answer>>;

// The first pair becomes the default button, and with two or more pairs the last is the answer for
// a box closed without a choice. A value not listed falls back to OK alone.
ButtonRow button_row(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return {{QMessageBox::Ok, Answer::Ok}};
    case Buttons::OkCancel:
      return {{QMessageBox::Ok, Answer::Ok}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
      return {{QMessageBox::Yes, Answer::Yes}, {QMessageBox::No, Answer::No}};
    case Buttons::YesNoCancel:
      return {{QMessageBox::Yes, Answer::Yes},
              {QMessageBox::No, Answer::No},
              {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel:
      return {{QMessageBox::Retry, Answer::Retry}, {QMessageBox::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
      return {{QMessageBox::Abort, Answer::Abort},
              {QMessageBox::Retry, Answer::Retry},
              {QMessageBox::Ignore, Answer::Ignore}};
  }
  return {{QMessageBox::Ok, Answer::Ok}};
}

// Room a window manager's title bar takes beside its caption: the window icon
// and the buttons to minimise, maximise and close.
constexpr int kTitleBarControls = 120;

// Widens the box, which fits its text, so that the title bar shows the whole title.
void keep_title_readable(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  // A box whose layout is no grid keeps the width that fits its text.
  if (grid == nullptr) return;
  QFont title_font = box.font();
  title_font.setBold(true);
  // A title 200 pixels wide gives 200 * 6 / 5 + 120 = 360 pixels; the zero-height spacer in a new
  // bottom row spanning every column sets only the width.
  const int width = QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) * 6 / 5 + kTitleBarControls;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace

std::unique_ptr<QMessageBox> QtMessageBox::make_box(const Message& message, QWidget* parent) {
  QString text = QString::fromStdString(message.text);
  // Windows line breaks become single newlines.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto box = std::make_unique<QMessageBox>(qt_icon(message.style.icon),
                                           QString::fromStdString(message.title), text,
                                           QMessageBox::NoButton, parent);
  // Plain text, so characters such as < and & show as typed and are not read as markup.
  box->setTextFormat(Qt::PlainText);
  const ButtonRow row = button_row(message.style.buttons);
  for (const auto& [button, answer] : row) box->addButton(button);
  // Enter picks the first button of the row, such as OK or Yes.
  box->setDefaultButton(row.front().first);
  keep_title_readable(*box);
  return box;
}

Answer QtMessageBox::present(const Message& message) {
  const auto box = make_box(message, QApplication::activeWindow());
  // The buttons were added as standard buttons, so exec returns the one that was clicked.
  const auto clicked = static_cast<QMessageBox::StandardButton>(box->exec());
  const ButtonRow row = button_row(message.style.buttons);
  for (const auto& [button, answer] : row)
    if (button == clicked) return answer;
  // Closed without a choice (Escape or the close box): the cancel-like answer.
  return row.size() > 1 ? row.back().second : row.front().second;
}

}  // namespace corvane::ui
