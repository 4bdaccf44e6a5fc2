/*
 * Lays a picture label at a form's top-left corner, sized to the picture, under the controls, and
 * builds the caption text.
 */
#include "ui/background.h"

#include <QLabel>
#include <QPixmap>

#include "ui/app_info.h"

namespace corvane::ui {

void add_background(QWidget* form, const char* picture) {
  auto* back = new QLabel(form);
  back->setObjectName(QStringLiteral("Picture"));
  const QPixmap pixmap(QString::fromLatin1(picture));
  back->setPixmap(pixmap);
  back->setGeometry(0, 0, pixmap.width(), pixmap.height());
  // The picture never takes clicks, even where no control covers it.
  back->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Going to the bottom of the stack keeps the picture under every sibling control.
  back->lower();
}

QString builder_caption(int gap) {
  return QStringLiteral("  CORVANE 1.0   PC") + QString(gap, QLatin1Char(' ')) +
         QString::fromLatin1(kMakerAddress);
}

}  // namespace corvane::ui
