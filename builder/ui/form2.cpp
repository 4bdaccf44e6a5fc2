#include "ui/form2.h"

#include "ui/vb_layout.h"

namespace corvane::ui {

Form2::Form2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  set_up_form(this, "Form2", QStringLiteral("CORVANE PC 1.0"), twips_size(5190, 3480));
}

}  // namespace corvane::ui
