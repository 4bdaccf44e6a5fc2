/*
 * Tests the about box: its caption and centred credits, the climbing of the credits text stepped
 * one tick at a time, the colour of the link label under the pointer, a click on that label, and
 * closing by Enter or Escape. The fixture builds the box with the scripted browser and message box
 * and shows it. tick() and text_top() let a test step the scroll and read its position without
 * waiting on a timer.
 */
#include "ui/form5.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>

#include "builder_fixture.h"
#include "ui/vb_layout.h"

namespace corvane::ui {
namespace {

class Form5Test : public BuilderFixture {
 protected:
  Form5Test() : about(browser, msgbox, main.get()) { about.show(); }
  QLabel* link() { return about.findChild<QLabel*>("Label2"); }
  QColor link_colour() { return link()->palette().color(QPalette::WindowText); }
  // Sends a synthetic move straight to the target widget, so its move handlers run without a real
  // pointer. The global position is derived from the local one with mapToGlobal.
  void move_over(QWidget* target, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  }
  Form5 about;
};

TEST_F(Form5Test, ShowsTheCaptionAndTheCreditsCentred) {
  EXPECT_EQ(about.windowTitle(), "ABOUT CORVANE 1.0");
  const QStringList lines = Form5::credits().split("\r\n");
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0], "CORVANE PC ver.1.0");
  EXPECT_EQ(lines[3], "Coded by Talvek");
  EXPECT_EQ(lines[5], "Greetings:");
  EXPECT_TRUE(lines[7].startsWith("This program use cd-tool by "));
  EXPECT_EQ(lines[8], " ");
  auto* text1 = about.findChild<QTextEdit*>("text1");
  EXPECT_EQ(text1->toPlainText(), Form5::credits().replace("\r\n", "\n"));
  EXPECT_EQ(text1->alignment(), Qt::AlignHCenter);
  EXPECT_EQ(text1->parentWidget()->objectName(), "Picture1");
}

// After the wrap the text restarts at 1700, not 1400. The loop of 1651 ticks from there reaches
// 1700 - 4953 = -3253, still above the limit. The 1652nd tick would reach -3256, so it wraps back
// to 1700.
TEST_F(Form5Test, TheTextClimbsThreeTwipsATickAndStartsAgainBelowTheBox) {
  EXPECT_EQ(about.text_top(), 1400);
  for (int tick = 1; tick <= 1551; ++tick) about.tick();
  EXPECT_EQ(about.text_top(), 1400 - 3 * 1551);  // -3253: not yet past -3255
  about.tick();
  EXPECT_EQ(about.text_top(), 1700);
  for (int tick = 1; tick < 1652; ++tick) about.tick();
  EXPECT_LT(about.text_top(), 0);
  about.tick();
  EXPECT_EQ(about.text_top(), 1700);
  // The widget's pixel position follows the twip value, converted with px.
  EXPECT_EQ(about.findChild<QTextEdit*>("text1")->y(), px(1700));
}

TEST_F(Form5Test, TheLinkTurnsRedOverItselfAndBackOnlyOverTheWindow) {
  const QColor light_blue(192, 192, 255);
  EXPECT_EQ(link_colour(), light_blue);
  move_over(link(), QPoint(2, 2));
  EXPECT_EQ(link_colour(), QColor(255, 0, 0));
  auto* ok = about.findChild<QPushButton*>("cmdOK");
  move_over(&about, ok->geometry().center());  // over OK: stays red
  EXPECT_EQ(link_colour(), QColor(255, 0, 0));
  // A point near the bottom-right corner lies on the window itself and not on a child, and only
  // that restores the colour.
  move_over(&about, QPoint(about.width() - 2, about.height() - 2));
  EXPECT_EQ(link_colour(), light_blue);
}

TEST_F(Form5Test, AClickOnTheLinkOpensTheAddressAndTheBoxStaysOpen) {
  EXPECT_EQ(link()->text(), "corvane.example.org");
  // The label is at least as wide as its text, so the click at (3, 3) falls on the text.
  EXPECT_GE(link()->width(), link()->fontMetrics().horizontalAdvance(link()->text()));
  QTest::mouseClick(link(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  ASSERT_EQ(browser.opened.size(), 1u);
  EXPECT_EQ(browser.opened[0], "https://corvane.example.org/");
  EXPECT_TRUE(about.isVisible());
}

// A fresh box is built on each pass because the first key closes it.
TEST_F(Form5Test, EnterAndEscapeCloseLikeOk) {
  for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
    Form5 box(browser, msgbox, main.get());
    box.show();
    QTest::keyClick(&box, Qt::Key(key));
    EXPECT_FALSE(box.isVisible()) << key;
  }
}

}  // namespace
}  // namespace corvane::ui
