/*
 * Tests SAVE (Command11) and OPEN (Command9) of a project file through the main window. SAVE
 * writes a .KST file that names a .dat file beside it and the record count; OPEN reads both back
 * into the project. Most tests answer the file dialog through the fixture's dialogs object and
 * then read the requests it recorded; one test instead drives the real QtCommonDialog on the
 * builder's drives. After OPEN the tests check the records, the list, the Command5 button and that
 * the loading window Form1 is gone.
 */
#include <QApplication>
#include <QLabel>
#include <QListWidget>

#include "builder_fixture.h"
#include "ui/qt_common_dialog.h"

namespace corvane::ui {
namespace {

class ProjectFilesTest : public BuilderFixture {
 protected:
  // Creates the host folder behind C:\PROJ so that dialog answers can name files in it.
  ProjectFilesTest() { std::filesystem::create_directories(temp.host("C:\\PROJ")); }
  void add_project() {
    add_entry("ONE", "C:\\HB\\ONE", "one.elf", {"a.bin"});
    // A separator entry whose folder is never created; OPEN of this project still succeeds, so a
    // separator's folder is not checked for files.
    add_entry("|SEP| Tools", "C:\\HB\\NOWHERE", "none.elf");
    add_entry("TWO", "C:\\HB\\TWO", "two.elf", {"b.bin", "c.bin"});
  }
  void empty_project() {
    // Zeroing the count and reloading the list means OPEN has to bring back every record by
    // itself.
    project.rec_count = 0;
    main->reload_rec();
  }
  // True when no visible top-level window is named Form1, the loading window shown while OPEN
  // runs.
  static bool loading_window_gone() {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == "Form1" && window->isVisible()) return false;
    return true;
  }
};

TEST_F(ProjectFilesTest, SaveThenOpenRestoresTheProject) {
  add_project();
  const std::vector<app_rec> saved(project.rec.begin(), project.rec.begin() + 3);
  dialogs.answerFile("C:\\PROJ\\DEMO.KST");
  click(main.get(), "Command11");
  expect_only_message("File C:\\PROJ\\DEMO.KST success saved.", Buttons::Ok | Icon::None,
                      "CORVANE 1.0");
  const OpenFileRecord& save_request = dialogs.fileRequests.back();
  // The filter is a description and a pattern, each ended by NUL, plus a final NUL: 30 bytes, so
  // it is built with an explicit length to keep the embedded NULs.
  EXPECT_EQ(save_request.lpstrFilter, std::string("*.kst (VORPALINE Save)\0*.KST\0\0", 30));
  EXPECT_EQ(save_request.lpstrDefExt, ".kst");
  EXPECT_EQ(save_request.Flags, 0);
  // The .KST holds the .dat path and the record count, each line ending in CRLF.
  EXPECT_EQ(temp.contents("C:\\PROJ\\DEMO.KST"), "C:\\PROJ\\DEMO.KST.dat\r\n 3\r\n");
  EXPECT_EQ(temp.contents("C:\\PROJ\\DEMO.KST.dat").size(), 2737800u);

  empty_project();
  msgbox.clear();
  dialogs.answerFile("C:\\PROJ\\DEMO.KST");
  click(main.get(), "Command9");
  const OpenFileRecord& open_request = dialogs.fileRequests.back();
  // OPEN passes Flags 6144, which is 0x1800, where the first SAVE passed 0.
  EXPECT_EQ(open_request.Flags, 6144);
  // lpstrFile is a fixed-size buffer, so only its first 16 characters, the length of
  // C:\PROJ\DEMO.KST, are compared.
  EXPECT_EQ(open_request.lpstrFile.substr(0, 16), "C:\\PROJ\\DEMO.KST");
  expect_only_message("File C:\\PROJ\\DEMO.KST success opened.", Buttons::Ok | Icon::None,
                      "CORVANE 1.0");
  ASSERT_EQ(project.rec_count, 3);
  // Each record equals the copy taken before the project was emptied.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(project.rec[i], saved[i]) << i;
  ASSERT_EQ(main->list1().count(), 3);
  // A list row shows the padded form of the title.
  EXPECT_EQ(main->list1().item(1)->text(), QString::fromStdString(saved[1].title.padded()));
  EXPECT_TRUE(button(main.get(), "Command5")->isEnabled());
  EXPECT_TRUE(loading_window_gone());

  // The dialog keeps its members, but SAVE never demands an existing file.
  dialogs.cancelFile();
  msgbox.clear();
  click(main.get(), "Command11");
  EXPECT_EQ(dialogs.fileRequests.back().Flags, 0x800);
  EXPECT_TRUE(msgbox.shown().empty());
}

// SAVE, OPEN and SAVE under a new name, through the file dialog on the builder's drives.
TEST_F(ProjectFilesTest, SaveAfterOpenMakesANewFile) {
  QtCommonDialog drive_dialogs(drives, files, msgbox);
  // Services built on QtCommonDialog over the builder's drives, so typed names go through the
  // dialog's own resolving.
  Services real{project, files, drives, msgbox, drive_dialogs, browser, "C:\\", nullptr};
  MainForm window(real);
  window.show();
  add_project();
  window.reload_rec();
  const struct {
    const char* button;
    const char* typed;
    const char* message;
  } steps[] = {
      {"Command11", "c:\\PROJ\\demo", "File C:\\PROJ\\demo.kst success saved."},
      {"Command9", "demo.kst", "File C:\\PROJ\\demo.kst success opened."},
      {"Command11", "copy", "File C:\\PROJ\\copy.kst success saved."},
  };
  // Each step types a name and clicks; names resolve against the last folder, so demo.kst in step
  // two and copy in step three both land in C:\PROJ, with .kst added to copy.
  for (const auto& step : steps) {
    msgbox.clear();
    type_in_file_dialog(step.typed);
    click(&window, step.button);
    expect_only_message(step.message, Buttons::Ok | Icon::None, "CORVANE 1.0");
  }
  // The new .KST names its own .dat file, not the one saved as demo.
  EXPECT_EQ(temp.contents("C:\\PROJ\\copy.kst"), "C:\\PROJ\\copy.kst.dat\r\n 3\r\n");
}

TEST_F(ProjectFilesTest, OpenOfAProjectWithAMissingFileEmptiesIt) {
  add_project();
  dialogs.answerFile("C:\\PROJ\\DEMO.KST");
  click(main.get(), "Command11");
  std::filesystem::remove(temp.host("C:\\HB\\TWO\\b.bin"));
  // Row 2 is selected before OPEN so the test can check that its details are cleared too.
  select_row(2);
  msgbox.clear();
  dialogs.answerFile("C:\\PROJ\\DEMO.KST");
  click(main.get(), "Command9");
  expect_only_message(
      "Unable to find C:\\HB\\TWO\\b.bin\r\nPlease check your Project file and dir.",
      Buttons::Ok | Icon::Critical, "CORVANE 1.0");
  // One missing file empties the whole project, not only the entry TWO.
  EXPECT_EQ(project.rec_count, 0);
  EXPECT_EQ(main->list1().count(), 0);
  EXPECT_EQ(main->findChild<QLabel*>("title")->text(), "");  // the details of no entry
  EXPECT_FALSE(button(main.get(), "Command5")->isEnabled());
  EXPECT_TRUE(loading_window_gone());
}

TEST_F(ProjectFilesTest, CancelledDialogsWriteAndLoadNothing) {
  add_project();
  // Both dialogs are cancelled: no message is shown, no file is written and the three records
  // stay.
  dialogs.cancelFile();
  click(main.get(), "Command11");
  dialogs.cancelFile();
  click(main.get(), "Command9");
  EXPECT_TRUE(msgbox.shown().empty());
  EXPECT_FALSE(temp.exists("C:\\PROJ\\DEMO.KST"));
  EXPECT_EQ(project.rec_count, 3);
}

}  // namespace
}  // namespace corvane::ui
