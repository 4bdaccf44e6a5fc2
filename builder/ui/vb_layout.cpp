#include "ui/vb_layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>

namespace corvane::ui {

int px(int twips) {
  return static_cast<int>(std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel));
}

QRect twips_rect(int left, int top, int width, int height) {
  return QRect(px(left), px(top), px(width), px(height));
}

QSize twips_size(int width, int height) { return QSize(px(width), px(height)); }

QFont ms_sans_serif(double points, bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

QColor vb_color(unsigned value) {
  if ((value & 0xFF000000u) == 0x80000000u) {
    // The system colours the forms use: the window frame is black, as on
    // Windows; the others come from the host's palette.
    const QPalette palette = QApplication::palette();
    switch (value & 0xFFu) {
      case 0x06:
        return QColor(Qt::black);  // window frame
      case 0x08:
        return palette.color(QPalette::WindowText);  // window text
      case 0x0A:
        return palette.color(QPalette::Button);  // active border
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu);
}

namespace {
constexpr int kLabelPadding = 1;  // pixels between a label's panel edge and its text
}  // namespace

QLabel* make_label(QWidget* parent, const char* name, const QString& caption, QRect place,
                   bool bold) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setWordWrap(true);
  // A label over a window's picture stands on a panel of its own; inside a frame it
  // shares the frame's.
  label->setAutoFillBackground(qobject_cast<QGroupBox*>(parent) == nullptr);
  if (bold) label->setFont(ms_sans_serif(8.25, true));
  // A one-line caption grows to show itself whole in a font wider than the design's.
  label->setContentsMargins(kLabelPadding, 0, kLabelPadding, 0);
  const QFontMetrics metrics(label->font());
  if (place.height() < 2 * metrics.height()) {
    label->setWordWrap(false);
    const int needed = metrics.horizontalAdvance(caption) + 2 * kLabelPadding + 1;
    if (needed > place.width()) label->resize(needed, place.height());
  }
  return label;
}

namespace {

// A command button whose caption wraps onto several lines when it is too wide,
// as the forms' buttons do. Enter presses the button that has the focus; a window's
// default button takes Enter only from controls that are no buttons. The button that
// takes Enter is the one drawn as the default.
class WrappingButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

  void focusInEvent(QFocusEvent* event) override {
    QPushButton::focusInEvent(event);
    repaint_default_buttons();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QPushButton::focusOutEvent(event);
    repaint_default_buttons();
  }

  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QWidget* focused = window()->focusWidget();
    if (focused == this)
      option.features |= QStyleOptionButton::DefaultButton;
    else if (qobject_cast<const QPushButton*>(focused) != nullptr)
      option.features &= ~QStyleOptionButton::DefaultButton;
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(rect().adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text());
  }

 private:
  void repaint_default_buttons() {
    for (QPushButton* button : window()->findChildren<QPushButton*>())
      if (button->isDefault()) button->update();
  }
};

}  // namespace

QPushButton* make_button(QWidget* parent, const char* name, const QString& caption,
                         const QString& tooltip, QRect place) {
  auto* button = new WrappingButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  // Not Qt's auto-default, which would leave the last focused button a dialog's default
  // button for good: the button takes Enter itself while it has the focus.
  button->setAutoDefault(false);
  if (!tooltip.isEmpty()) button->setToolTip(tooltip);
  return button;
}

// Every frame of every window looks the same: a bordered panel in the window colour with
// its caption on the top border in a filled box like a label's, readable over a picture.
constexpr const char* kFrameStyle =
    "QGroupBox { background-color: palette(window); border: 1px solid palette(mid); margin-top: 7px; }"
    "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px;"
    " background-color: palette(window); }";

QGroupBox* make_frame(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* frame = new QGroupBox(caption, parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setGeometry(place);
  frame->setStyleSheet(QString::fromLatin1(kFrameStyle));
  return frame;
}

QProgressBar* make_progress_bar(QWidget* parent, const char* name, QRect place) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setGeometry(place);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

void set_up_form(QWidget* form, const char* name, const QString& caption, QSize client) {
  form->setObjectName(QString::fromLatin1(name));
  form->setWindowTitle(caption);
  form->setFixedSize(client);
}

}  // namespace corvane::ui
