// Enter in every window of the builder: it presses the button that has the focus, and a
// dialog's default button only while no other button has the focus. The buttons are cut off
// from their work, so that each window shows only which button Enter pressed.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <utility>
#include <vector>

#include "builder_fixture.h"
#include "ui/add_form.h"
#include "ui/drive_file_dialog.h"
#include "ui/drive_list.h"
#include "ui/form2.h"
#include "ui/form5.h"
#include "ui/frmsep.h"
#include "ui/qt_message_box.h"

namespace corvane::ui {
namespace {

using Pressed = std::vector<QAbstractButton*>;

// The buttons of a window that were pressed, in order.
class PressedButtons {
 public:
  explicit PressedButtons(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      if (button->window() != &window) continue;
      QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
      QObject::connect(button, &QAbstractButton::clicked, &context_,
                       [this, button] { pressed_.push_back(button); });
    }
  }
  Pressed take() { return std::exchange(pressed_, {}); }

 private:
  QObject context_;  // ends the connections with this record
  Pressed pressed_;
};

// Gives `control` the focus in its active window and presses Enter there.
void press_enter_on(QWidget& control) {
  control.setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), &control) << control.objectName().toStdString();
  QTest::keyClick(&control, Qt::Key_Return);
}

// A shown window; `elsewhere` is a control of it that is no button, and `default_button` what
// Enter presses there (none in a window without a default button).
struct Window {
  QWidget* window;
  QWidget* elsewhere;
  QPushButton* default_button;
};

// Enter with each button of the window in turn holding the focus presses that button and no
// other; then, with the focus elsewhere, it presses the default button.
void expect_enter_presses_the_focused_button(const Window& shown) {
  QWidget& window = *shown.window;
  const std::string name = window.objectName().toStdString();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }))
      << name;
  PressedButtons pressed(window);
  for (QPushButton* button : window.findChildren<QPushButton*>()) {
    if (button->window() != &window || !button->isEnabled() || !button->isVisible()) continue;
    press_enter_on(*button);
    EXPECT_EQ(pressed.take(), Pressed{button}) << name << ": " << button->text().toStdString();
  }
  if (shown.elsewhere == nullptr) return;
  press_enter_on(*shown.elsewhere);
  const Pressed expected = shown.default_button ? Pressed{shown.default_button} : Pressed{};
  EXPECT_EQ(pressed.take(), expected) << name;
}

class EnterKeyTest : public BuilderFixture {
 protected:
  EnterKeyTest() { add_entry("DEMO", "C:\\HB\\DEMO", "demo.elf"); }
};

TEST_F(EnterKeyTest, PressesTheFocusedButtonInEveryWindowAndTheDefaultOneElsewhere) {
  frmsep confirmation(services, main->separator(), main.get());
  confirmation.show();
  expect_enter_presses_the_focused_button(
      {&confirmation, confirmation.drive_list(), button(&confirmation, "Command1")});

  Form2 image_pen(services, main.get());
  image_pen.show();
  expect_enter_presses_the_focused_button({&image_pen, image_pen.drive_list(), nullptr});

  Form5 about(browser, msgbox, main.get());
  about.show();
  expect_enter_presses_the_focused_button({&about, nullptr, nullptr});

  const auto box = QtMessageBox::make_box({"e: is your usb pen drive letter? Are you sure?",
                                           Buttons::OkCancel | Icon::None, "CORVANE 1.0"},
                                          main.get());
  box->show();
  expect_enter_presses_the_focused_button({box.get(), nullptr, nullptr});

  DriveFileDialog::Request request;
  request.folder = "C:\\";
  DriveFileDialog files_dialog(drives, files, msgbox, request, main.get());
  files_dialog.show();
  expect_enter_presses_the_focused_button(
      {&files_dialog, files_dialog.findChild<QLineEdit*>("FileName"), button(&files_dialog, "OK")});

  when_modal([this](QWidget* prompt) {
    expect_enter_presses_the_focused_button(
        {prompt, prompt->findChild<QLineEdit*>("Text1"), button(prompt, "Command1")});
    prompt->close();
  });
  project.rec[0].title.store("|SEP| Games");
  main->reload_rec();
  select_row(0);
  click(main.get(), "Command5");

  project.rec[0].title.store("DEMO");
  main->reload_rec();
  select_row(0);
  click(main.get(), "Command5");
  ASSERT_NE(editor(), nullptr);
  expect_enter_presses_the_focused_button({editor(), &editor()->title(), nullptr});
  editor()->close();

  // Last, as its buttons stay cut off from their work.
  expect_enter_presses_the_focused_button({main.get(), &main->list1(), nullptr});
}

}  // namespace
}  // namespace corvane::ui
