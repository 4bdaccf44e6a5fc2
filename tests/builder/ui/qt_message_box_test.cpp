/*
 * Tests QtMessageBox, which shows a message as a QMessageBox and maps the clicked button back to
 * an Answer.
 */
#include "ui/qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "builder_fixture.h"

namespace corvane::ui {
namespace {

using QtMessageBoxTest = BuilderFixture;

TEST_F(QtMessageBoxTest, ShowsTheTextIconButtonsAndTitleAndGivesTheAnswer) {
  QtMessageBox boxes;
  when_modal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Are you sure??");
    // The CRLF in the message becomes a plain newline in the box.
    EXPECT_EQ(box->text(), "Remove\nit?");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(boxes.show("Remove\r\nit?", Buttons::OkCancel | Icon::None, "Are you sure??"),
            Answer::Cancel);

  when_modal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // Without a title argument the box is titled CORVANE 1.0.
    EXPECT_EQ(box->windowTitle(), "CORVANE 1.0");
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(boxes.show("Stop", Buttons::Ok | Icon::Critical), Answer::Ok);
}

TEST_F(QtMessageBoxTest, AShortTextStillLeavesRoomForTheWholeTitle) {
  // make_box builds the box without running it, so its width can be measured once it is shown.
  const auto box = QtMessageBox::make_box({"PEN CREATED", Buttons::Ok | Icon::None, "CORVANE 1.0"}, main.get());
  box->show();
  QFont bold = box->font();
  bold.setBold(true);
  // The box must be at least as wide as the title in bold plus 120 pixels, even for a short text.
  EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance("CORVANE 1.0") + 120);
}

}  // namespace
}  // namespace corvane::ui
