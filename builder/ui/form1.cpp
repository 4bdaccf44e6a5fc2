#include "ui/form1.h"

#include <QCoreApplication>
#include <QLabel>

#include "ui/main_form.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

Form1::Form1(Services& services, MainForm& main)
    : QWidget(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      services_(services),
      main_(main) {
  set_up_form(this, "Form1", QStringLiteral("CORVANE PC 1.0"), twips_size(3330, 750));
  QLabel* info = make_label(this, "info", QStringLiteral("CHECK SOURCE FILE...PLEASE WAIT"),
                            twips_rect(0, 0, 3615, 1095));
  info->setFont(ms_sans_serif(13.5, true));
  info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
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
