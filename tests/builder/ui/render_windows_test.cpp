// Renders every window and message box to PNG in the build folder, so a
// person can look at each one.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "builder_fixture.h"
#include "core/cls_common_dialog.h"
#include "ui/add_form.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form5.h"
#include "ui/frmsep.h"
#include "ui/qt_common_dialog.h"
#include "ui/qt_message_box.h"

namespace corvane::ui {
namespace {

// No setup beyond BuilderFixture; each test fills the project it renders.
class RenderWindowsTest : public BuilderFixture {};

TEST_F(RenderWindowsTest, EveryWindow) {
  // Three entries, the middle one a separator, give the main window rows of both kinds.
  add_entry("Homebrew Game", "C:\\HOMEBREW\\GAME", "GAME.ELF", {"DATA.BIN", "MUSIC.ADX"});
  add_entry("|SEP| Emulators", "C:\\HOMEBREW\\SEP", "none.elf");
  add_entry("Media Player", "C:\\HOMEBREW\\PLAYER", "PLAYER.ELF", {"SKIN.PNG"});
  project.rec[0].description.store("A game with a line break\r\nand a second line");
  // Selecting row 0 fills the details, including the two-line description, before the window is
  // saved.
  select_row(0);
  save(*main, "main");

  // Command5 on the selected application opens the editor, which is saved and closed before the
  // next window.
  click(main.get(), "Command5");
  ASSERT_NE(editor(), nullptr);
  save(*editor(), "add");
  editor()->close();

  frmsep confirmation(services, main->separator(), main.get());
  confirmation.show();
  save(confirmation, "frmsep");
  confirmation.activateWindow();
  // Waits until the confirmation is the active window, so the Tab presses below move focus inside
  // it and QApplication::focusWidget reports that focus.
  ASSERT_TRUE(
      QTest::qWaitFor([&confirmation] { return QApplication::activeWindow() == &confirmation; }));
  QTest::keyClick(&confirmation, Qt::Key_Tab);  // to the drive list
  QTest::keyClick(confirmation.drive_list(), Qt::Key_Tab);  // to CANCEL
  // Two Tabs from the initial focus reach Cancel, and the second image shows Cancel focused.
  ASSERT_EQ(QApplication::focusWidget(), button(&confirmation, "Command2"));
  save(confirmation, "frmsep_cancel_focused");
  Form1 loading(services, *main);
  // Calls QWidget's show itself, passing over any show that Form1 declares.
  loading.QWidget::show();
  save(loading, "Form1");
  Form2 image_pen(services, main.get());
  image_pen.show();
  save(image_pen, "Form2");
  Form5 about(browser, msgbox, main.get());
  about.show();
  // Advances Form5 by 200 ticks before it is rendered.
  for (int tick = 0; tick < 200; ++tick) about.tick();
  save(about, "Form5");

  // With the separator row selected, Command5 brings up a modal prompt; the handler renders it and
  // closes it so the click returns.
  select_row(1);
  when_modal([](QWidget* prompt) {
    save(*prompt, "separator_prompt");
    prompt->close();
  });
  click(main.get(), "Command5");
}

TEST_F(RenderWindowsTest, MessageBoxes) {
  // Each box is built by make_box and only shown, so none of them waits for an answer.
  const struct {
    const char* name;
    Message message;
  } boxes[] = {
      {"msg_error",
       {"Please select an Application to modify", Buttons::Ok | Icon::Critical, "Error"}},
      {"msg_remove",
       {"Are you sure to remove DEMO" + std::string(36, ' '), Buttons::OkCancel | Icon::None,
        "Are you sure??"}},
      {"msg_pen",
       {"e: is your usb pen drive letter? Are you sure?", Buttons::OkCancel | Icon::None,
        "CORVANE 1.0"}},
      {"msg_pen_created", {"PEN CREATED", Buttons::Ok | Icon::None, "CORVANE 1.0"}},
      {"msg_name_refused",
       {"The name \"\u0142\u00f3d\u017a.txt\" cannot be written: it has characters outside Windows-1252 or control characters.",
        Buttons::Ok | Icon::Critical, "Error"}},
      {"msg_title_refused",
       {"The title \"Gra \u0141\u00f3d\u017a \U0001F3AE \u30a2\u30d7\u30ea\" cannot be written: \"\u0141\" is outside "
        "Windows-1252.",
        Buttons::Ok | Icon::Critical, "Error"}},
      {"msg_tool_failed",
       {"Unable to make C:\\CORVANE\\corvane.bin\r\nThe disc-image tool ended with error code 1.\r\n"
        "cd-tool: cannot open input 'GAME\\DATA.BIN': No such file or directory",
        Buttons::Ok | Icon::Critical, "CORVANE 1.0"}},
      {"msg_paths_meet",
       {"The file \"c:\\ONE\\Mix\\mix.elf\"\r\nand the file \"c:\\TWO\\Mix\\mix.elf\"\r\n"
        "cannot both be written: on the medium both would be MIX\\MIX.ELF.",
        Buttons::Ok | Icon::Critical, "Error"}},
      {"msg_separator_refused",
       {"The title \"|SEP| GAME_TITLES\" cannot be written: \"_TITLE\" in a separator would start an application "
        "on the console.",
        Buttons::Ok | Icon::Critical, "Error"}},
      {"msg_separator_description_refused",
       {"The description \"_TITLE Ghost" + std::string(35, 'x') +
            "_ELF MIX\\MIX.ELF\" of the separator \"|SEP| Emulators\" cannot be written: \"_TITLE\" in a separator "
            "would start an application on the console.",
        Buttons::Ok | Icon::Critical, "Error"}},
      {"msg_dotted_name_refused",
       {"Invalid file or folder name: data.\r\nA file or folder name cannot end in a dot: the medium would drop it.\r\n"
        "Please check your Project file and dir.",
        Buttons::Ok | Icon::Critical, "CORVANE 1.0"}},
      {"msg_path_too_long",
       {"Path too long for the console, which reads at most 255 characters: " + std::string(200, 'F') +
            "\\" + std::string(56, 'D') + ".BIN\r\nPlease check your Project file and dir.",
        Buttons::Ok | Icon::Critical, "CORVANE 1.0"}},
  };
  // Every entry gets its own image, named by the entry's first field.
  for (const auto& box : boxes) {
    const auto shown = QtMessageBox::make_box(box.message, main.get());
    shown->show();
    save(*shown, box.name);
  }
}

// Renders the dialog as clsCommonDialog shows it for OPEN, with a filter whose parts are split by
// | and a start file in C:\PROJ, where the subfolder OLD and notes.txt also exist.
TEST_F(RenderWindowsTest, FileDialog) {
  put_files("C:\\PROJ", {"demo.kst", "games.kst", "notes.txt"});
  put_files("C:\\PROJ\\OLD", {"old.kst"});
  QtCommonDialog backend(drives, files, msgbox);
  clsCommonDialog dialog(backend);
  dialog.Filter = "*.kst (VORPALINE Save)|*.KST";
  dialog.FileName = "C:\\PROJ\\demo.kst";
  when_modal([](QWidget* shown) {
    save(*shown, "file_dialog");
    shown->close();
  });
  // ShowOpen stays in the dialog until the queued handler closes it.
  dialog.ShowOpen();
}

}  // namespace
}  // namespace corvane::ui
