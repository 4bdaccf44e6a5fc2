/*
 * Builds the About box and animates it. A 10 ms timer moves text1 up inside Picture1 and wraps it
 * back below the box once it has passed out of sight. The link label's colour is set from two
 * places: the event filter turns it hot when the mouse moves over the label, and the dialog's own
 * mouseMoveEvent turns it back over bare background. Releasing the left button inside the label
 * opens the maker's page through Browser, and a failure is reported through MsgBox. paintEvent
 * draws the separator line after the base paint.
 */
#include "ui/form5.h"

#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "builder_art.h"
#include "platform/browser.h"
#include "platform/message_box.h"
#include "ui/app_info.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {

// Colours in the encoding that vb_color converts.
constexpr unsigned kWindowFrameColour = 0x80000006;
constexpr unsigned kWindowTextColour = 0x80000008;
constexpr unsigned kActiveBorderColour = 0x8000000A;
constexpr unsigned kLinkColour = 0x00FFC0C0;     // light blue
constexpr unsigned kLinkHotColour = 0x000000FF;  // red

// Geometry of text1 in twips, as kept in text_top_ and applied by place_text.
constexpr int kTextLeft = 120;
constexpr int kTextDesignTop = 1400;
constexpr int kTextWidth = 4575;
constexpr int kTextHeight = 3255;
constexpr int kTextRestartTop = 1700;
constexpr int kTextStep = 3;
// Line1 is painted at height kLineY, from the left edge to kLineEnd.
constexpr int kLineY = 1440;
constexpr int kLineEnd = 5160;

}  // namespace

QString Form5::credits() {
  const QStringList lines{
      QStringLiteral("CORVANE PC ver.%1.%2").arg(kVersionMajor).arg(kVersionMinor),
      QString(),
      QString(),
      QStringLiteral("Coded by Talvek"),
      QString(),
      QStringLiteral("Greetings:"),
      QString(),
      QStringLiteral("This program use cd-tool by the Corvane team"),
      QStringLiteral(" "),
      QString(),
      QStringLiteral("Thanks for using CORVANE"),
  };
  // The lines are joined with CR LF.
  return lines.join(QStringLiteral("\r\n"));
}

Form5::Form5(Browser& browser, MsgBox& msgbox, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      browser_(browser),
      msgbox_(msgbox),
      text_top_(kTextDesignTop) {
  set_up_form(this, "Form5", QStringLiteral("ABOUT ") + QString::fromUtf8(kAppTitle),
              twips_size(4830, 1965));
  QIcon icon;
  // Both icon files go into one QIcon, so the platform can pick the size that fits.
  icon.addFile(QString::fromLatin1(art::kAboutIcon32));
  icon.addFile(QString::fromLatin1(art::kAboutIcon16));
  setWindowIcon(icon);
  QPalette own = palette();
  own.setColor(QPalette::Window, vb_color(kWindowFrameColour));
  setPalette(own);
  setAutoFillBackground(true);
  // Mouse tracking makes mouseMoveEvent arrive with no button held, so the link can cool down on
  // plain hover.
  setMouseTracking(true);

  // text1 is a child of Picture1, so any part of it moved outside Picture1's 1335-twip height is
  // clipped.
  picture1_ = new QWidget(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setGeometry(twips_rect(0, 0, 4935, 1335));
  QPalette picture = picture1_->palette();
  picture.setColor(QPalette::Window, vb_color(kWindowFrameColour));
  picture.setColor(QPalette::WindowText, vb_color(kWindowTextColour));
  picture1_->setPalette(picture);
  picture1_->setAutoFillBackground(true);

  auto* text = new QTextEdit(picture1_);
  text->setObjectName(QStringLiteral("text1"));
  text->setFrameShape(QFrame::NoFrame);
  text->setReadOnly(true);
  // There are no scroll bars because the text moves as a whole widget rather than scrolling.
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette text_palette = text->palette();
  text_palette.setColor(QPalette::Base, vb_color(kWindowFrameColour));
  text_palette.setColor(QPalette::Text, vb_color(kActiveBorderColour));
  text->setPalette(text_palette);
  text->setPlainText(credits());
  // Selecting everything first makes the centring apply to every paragraph. The cursor then goes
  // back to the start so that no selection stays highlighted.
  text->selectAll();
  text->setAlignment(Qt::AlignHCenter);
  text->moveCursor(QTextCursor::Start);
  text1_ = text;
  // place_text reads text1_, so it must come after that assignment.
  place_text();

  label2_ = make_label(this, "Label2", QString::fromLatin1(kMakerAddressShown),
                       twips_rect(120, 1605, 1575, 255));
  label2_->setAutoFillBackground(false);
  label2_->setWordWrap(false);
  QFont link_font = ms_sans_serif(8.25, true);
  link_font.setUnderline(true);
  label2_->setFont(link_font);
  // The host's sans-serif is wider than the design font: the address is never cut.
  label2_->resize(std::max(label2_->width(), label2_->sizeHint().width()), label2_->height());
  label2_->setCursor(Qt::PointingHandCursor);
  label2_->setMouseTracking(true);
  // The filter sees label2_'s mouse moves and releases before the label does.
  label2_->installEventFilter(this);
  // The link starts in its cool colour.
  set_link_color(kLinkColour);

  cmd_ok_ =
      make_button(this, "cmdOK", QStringLiteral("OK"), QString(), twips_rect(3840, 1560, 900, 345));
  // As the default button, OK accepts the dialog when Enter is pressed.
  cmd_ok_->setDefault(true);
  connect(cmd_ok_, &QPushButton::clicked, this, &QDialog::accept);

  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  // Each timeout runs tick, which moves text1 up by kTextStep.
  timer1_->setInterval(10);
  connect(timer1_, &QTimer::timeout, this, &Form5::tick);
  timer1_->start();
}

void Form5::tick() {
  text_top_ -= kTextStep;
  // From 1400, text_top_ falls below -3255 on tick 1552, at -3256, which is about 15.5 s at 10 ms
  // per tick. It then restarts at 1700, below Picture1's 1335-twip bottom edge.
  if (text_top_ < -kTextHeight) text_top_ = kTextRestartTop;
  place_text();
}

void Form5::place_text() {
  text1_->setGeometry(twips_rect(kTextLeft, text_top_, kTextWidth, kTextHeight));
}

void Form5::set_link_color(unsigned vb_colour) {
  QPalette link = label2_->palette();
  link.setColor(QPalette::WindowText, vb_color(vb_colour));
  label2_->setPalette(link);
}

void Form5::open_link() {
  if (!browser_.open(std::string(kMakerAddress)))
    msgbox_.show("Unable to open " + std::string(kMakerAddress), Buttons::Ok | Icon::Critical,
                 "Error");
}

void Form5::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Line1(0), white and 2 wide, with Line1(1), grey and 1 wide, drawn over it.
  QPainter painter(this);
  painter.setPen(QPen(vb_color(0x00FFFFFF), 2));
  painter.drawLine(0, px(kLineY), px(kLineEnd), px(kLineY));
  painter.setPen(QPen(vb_color(0x00808080), 1));
  painter.drawLine(0, px(kLineY), px(kLineEnd), px(kLineY));
}

// The link turns light blue again only over the window's own background;
// moves over the picture box, the text or OK leave it as it is.
void Form5::mouseMoveEvent(QMouseEvent* event) {
  if (!childAt(event->position().toPoint())) set_link_color(kLinkColour);
  QDialog::mouseMoveEvent(event);
}

bool Form5::eventFilter(QObject* watched, QEvent* event) {
  // Only label2_ is handled here. Every other watched object goes straight to the base filter.
  if (watched == label2_) {
    if (event->type() == QEvent::MouseMove) {
      set_link_color(kLinkHotColour);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // A click counts only if the button is released inside the label, so dragging off the label
      // cancels it.
      if (mouse->button() == Qt::LeftButton &&
          label2_->rect().contains(mouse->position().toPoint()))
        open_link();
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace corvane::ui
