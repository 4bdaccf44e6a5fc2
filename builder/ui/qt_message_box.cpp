#include "ui/qt_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>
#include <utility>
#include <vector>

namespace corvane::ui {

namespace {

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

}  // namespace

std::unique_ptr<QMessageBox> QtMessageBox::make_box(const Message& message, QWidget* parent) {
  QString text = QString::fromStdString(message.text);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  auto box = std::make_unique<QMessageBox>(qt_icon(message.style.icon),
                                           QString::fromStdString(message.title), text,
                                           QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);
  const ButtonRow row = button_row(message.style.buttons);
  for (const auto& [button, answer] : row) box->addButton(button);
  box->setDefaultButton(row.front().first);
  return box;
}

Answer QtMessageBox::present(const Message& message) {
  const auto box = make_box(message, QApplication::activeWindow());
  const auto clicked = static_cast<QMessageBox::StandardButton>(box->exec());
  const ButtonRow row = button_row(message.style.buttons);
  for (const auto& [button, answer] : row)
    if (button == clicked) return answer;
  // Closed without a choice (Escape or the close box): the cancel-like answer.
  return row.size() > 1 ? row.back().second : row.front().second;
}

}  // namespace corvane::ui
