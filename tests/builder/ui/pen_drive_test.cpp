/*
 * Tests the MAKE PEN confirmation window (frmsep) that the main window opens from Command4: its
 * title, default drive and initial focus, and what confirming or cancelling in it does. Each test
 * queues a handler with when_modal before the click that opens the modal window. The handler runs
 * the test's steps and then clicks Command2 if the window is still up, so the modal loop ends in
 * every case. After the window closes, the tests check the recorded question, project.pen_drive,
 * the separator label and the builds the fixture captured.
 */
#include <QLabel>
#include <QTest>

#include "builder_fixture.h"
#include "ui/drive_list.h"
#include "ui/frmsep.h"

namespace corvane::ui {
namespace {

class PenDriveTest : public BuilderFixture {
 protected:
  // Every test starts from a project holding one entry, named DEMO.
  PenDriveTest() { add_entry("DEMO", "C:\\HB\\DEMO", "demo.elf"); }
  // Opens MAKE PEN's confirmation and runs `steps` in it.
  void make_pen(std::function<void(frmsep*)> steps) {
    when_modal([steps](QWidget* modal) {
      auto* form = qobject_cast<frmsep*>(modal);
      ASSERT_NE(form, nullptr);
      steps(form);
      // Closing through Command2 when the steps leave the window open ends the modal loop, so the
      // click in make_pen returns even when a test never closes the window itself.
      if (form->isVisible()) form->findChild<QPushButton*>("Command2")->click();
    });
    click(main.get(), "Command4");
  }
};

TEST_F(PenDriveTest, ConfirmedDriveStartsThePenBuild) {
  make_pen([this](frmsep* form) {
    EXPECT_EQ(form->windowTitle(), "CORVANE PC 1.0");
    EXPECT_EQ(form->drive_list()->drive(), "c:");
    EXPECT_EQ(form->focusWidget(), form->findChild<QPushButton*>("Command1"));
    form->drive_list()->set_drive("e:");
    click(form, "Command1");
  });
  // The question echoes e:, not the default c:, which shows set_drive took effect before Command1
  // was clicked.
  expect_only_message("e: is your usb pen drive letter? Are you sure?",
                      Buttons::OkCancel | Icon::None, "CORVANE 1.0");
  EXPECT_EQ(project.pen_drive, "e:");
  EXPECT_EQ(main->separator().text(), "MAKE");
  // Exactly one build is recorded, and it carries both the pen mode and the drive chosen in the
  // window.
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].make_mode, kMakePen);
  EXPECT_EQ(builds[0].pen_drive, "e:");
}

TEST_F(PenDriveTest, EnterOnTheDriveListPressesOk) {
  make_pen([](frmsep* form) {
    form->drive_list()->set_drive("e:");
    form->drive_list()->setFocus();
    // Return on the focused drive list acts as OK: it asks the same question and starts one build
    // with e:.
    QTest::keyClick(form->drive_list(), Qt::Key_Return);
  });
  EXPECT_EQ(last_message().text, "e: is your usb pen drive letter? Are you sure?");
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].pen_drive, "e:");
}

TEST_F(PenDriveTest, EnterOnCancelClosesTheWindowWithoutAsking) {
  make_pen([](frmsep* form) {
    auto* cancel = form->findChild<QPushButton*>("Command2");
    cancel->setFocus(Qt::TabFocusReason);
    // Return on a focused Cancel closes the window without asking, so there is no message, no
    // build and no MAKE on the separator.
    QTest::keyClick(cancel, Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
  });
  EXPECT_TRUE(msgbox.shown().empty());
  EXPECT_TRUE(builds.empty());
  EXPECT_TRUE(main->separator().text().isEmpty());
}

TEST_F(PenDriveTest, DeclinedQuestionKeepsTheWindowAndCancelStartsNoBuild) {
  // The queued Cancel answers the drive question, so the window stays open after Command1, and
  // make_pen's Command2 then closes it.
  msgbox.add_answer(Answer::Cancel);
  make_pen([this](frmsep* form) {
    form->drive_list()->set_drive("e:");
    click(form, "Command1");
    EXPECT_TRUE(form->isVisible());
  });
  EXPECT_TRUE(builds.empty());
  // The chosen mode and drive stay in the project even though no build started.
  EXPECT_EQ(project.make_mode, kMakePen);
  EXPECT_EQ(project.pen_drive, "e:");
  EXPECT_TRUE(main->separator().text().isEmpty());
}

TEST_F(PenDriveTest, AnotherDriveAfterADeclinedQuestionIsTheOneUsed) {
  // Only the first question gets the queued Cancel; the second, for c:, is accepted, and the
  // single build uses c: rather than the declined e:.
  msgbox.add_answer(Answer::Cancel);
  make_pen([this](frmsep* form) {
    form->drive_list()->set_drive("e:");
    click(form, "Command1");
    form->drive_list()->set_drive("c:");
    click(form, "Command1");
  });
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].pen_drive, "c:");
}

}  // namespace
}  // namespace corvane::ui
