#include "ui/separator_prompt.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app_rec.h"
#include "core/written_names.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {

// A separator's text follows the six characters "|SEP| " in a 40-character title.
constexpr int kSeparatorTextLength = 34;

}  // namespace

bool ask_separator_text(QLabel& separator, MsgBox& messages, QWidget* parent) {
  QDialog prompt(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
  set_up_form(&prompt, "frmseptext", QStringLiteral("CORVANE PC 1.0"), twips_size(3975, 1215));
  make_label(&prompt, "Label1", QStringLiteral("Separator title"), twips_rect(120, 120, 3735, 255),
             true);
  // The box starts without the padding blanks, so that the text can grow.
  QString shown = separator.text();
  while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
  auto* text = new QLineEdit(shown, &prompt);
  text->setObjectName(QStringLiteral("Text1"));
  text->setGeometry(twips_rect(120, 420, 3735, 285));
  text->setMaxLength(kSeparatorTextLength);
  QPushButton* ok = make_button(&prompt, "Command1", QStringLiteral("OK"), QString(),
                                twips_rect(960, 780, 855, 375));
  QPushButton* cancel = make_button(&prompt, "Command2", QStringLiteral("CANCEL"), QString(),
                                    twips_rect(2160, 780, 855, 375));
  ok->setDefault(true);
  // A text the project file and the install script cannot hold, or that the console would read as
  // the start of an application, is refused as typed.
  QObject::connect(ok, &QPushButton::clicked, &prompt, [&] {
    const std::string title = separator_title(text->text().toStdString());
    if (!refuse_unwritable_text(messages, "title", title) && !refuse_entry_start(messages, title, "")) prompt.accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, &prompt, &QDialog::reject);
  const bool confirmed = prompt.exec() == QDialog::Accepted;
  separator.setText(confirmed ? text->text() : QString());
  return confirmed;
}

}  // namespace corvane::ui
