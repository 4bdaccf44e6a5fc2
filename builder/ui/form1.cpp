#include "ui/form1.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

#include "ui/main_form.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {
constexpr int kTextMargin = 12;  // pixels each side of the text
}  // namespace

Form1::Form1(Services& services, MainForm& main)
    : QWidget(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      services_(services),
      main_(main) {
  const QString text = QStringLiteral("CHECK SOURCE FILE...PLEASE WAIT");
  const QFont font = ms_sans_serif(13.5, true);
  // The text stands on one line, centred; the window grows when the host's font is
  // wider than the one it was laid out for.
  QSize client = twips_size(3330, 750);
  client.setWidth(std::max(client.width(), QFontMetrics(font).horizontalAdvance(text) + 2 * kTextMargin));
  set_up_form(this, "Form1", QStringLiteral("CORVANE PC 1.0"), client);
  QLabel* info = make_label(this, "info", text, QRect(QPoint(0, 0), client));
  info->setFont(font);
  info->setWordWrap(false);
  info->setAlignment(Qt::AlignCenter);
}

void Form1::opendat(const std::string& src) {
  corvane::opendat(services_.project, src,
                   LoadContext{services_.files, services_.msgbox, main_.entries(), main_, *this});
}

void Form1::show() {
  QWidget::show();
  QCoreApplication::processEvents();
}

void Form1::unload() { close(); }

}  // namespace corvane::ui
