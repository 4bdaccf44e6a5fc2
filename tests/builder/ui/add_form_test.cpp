/*
 * Drives the application editor through the project window. Each test lays files on the fixture's
 * temporary drives, opens the editor with the project window's Command1 (a new entry) or Command5
 * (edit the selected row), works its drive, folder and file lists and its text fields, and presses
 * Command1 (ADD) or Command3 (SAVE). Results are read back from the project table, the project
 * window's list and the scripted message box, which each case clears first or expects to hold
 * exactly one error.
 */
#include "ui/add_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "builder_fixture.h"
#include "ui/description_box.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"

namespace corvane::ui {
namespace {

// The style every refusal in these tests is expected to use: an OK button and the critical icon.
constexpr MessageStyle kError = Buttons::Ok | Icon::Critical;

class AddFormTest : public BuilderFixture {
 protected:
  // Opens a new entry and checks that the project window hides while the editor is up; editor()
  // finds the form as the visible AddForm among the top-level windows.
  AddForm* open_adding() {
    click(main.get(), "Command1");
    AddForm* form = editor();
    EXPECT_NE(form, nullptr);
    EXPECT_FALSE(main->isVisible());
    return form;
  }
  // Row of the item whose text matches exactly, or -1 when the list has none.
  static int row_of(FileList& list, const QString& name) {
    const auto found = list.findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list.row(found.front());
  }
  // Clicks the centre of the item with Control held, so the click adds to the selection instead of
  // replacing it, as a user picking several copy files would.
  static void ctrl_click(FileList& list, const QString& name) {
    const QRect place = list.visualItemRect(list.item(row_of(list, name)));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, place.center());
  }
};

// Each case fills one more field, so the refusal moves on to the next check in turn: title, then
// description, then start file.
TEST_F(AddFormTest, AddChecksTitleThenDescriptionThenStartFile) {
  put_files("C:\\HB\\GAME", {"GAME.ELF"});
  AddForm* form = open_adding();
  // The folder holds GAME.ELF, but no row is selected, so the third case can only fail on the
  // start file.
  ASSERT_TRUE(form->dir1().set_path("C:\\HB\\GAME"));
  const struct {
    const char* title;
    const char* desc;
    const char* message;
  } cases[] = {
      {"", "", "Please insert a TITLE for application"},
      {"Game", "", "Please insert a DESCRIPTION for application"},
      {"Game", "Fun", "Please select a ELF FILE for application"},
  };
  for (const auto& c : cases) {
    msgbox.clear();
    form->title().setText(c.title);
    form->desc().set_text(c.desc);
    click(form, "Command1");
    expect_only_message(c.message, kError, "Error");
    EXPECT_EQ(project.rec_count, 0);
    // The slot an ADD would have filled stays default, so a refusal writes nothing at all into the
    // table.
    EXPECT_EQ(project.rec[0], app_rec{});
    EXPECT_EQ(editor(), form);
  }
}

// Text that the project file and the install script cannot hold is refused at ADD and at SAVE,
// after the three checks and title first, in a box that names its first such character, and so is
// a separator's text that holds "_TITLE", where the console would start an application; the
// editor stays open with everything as typed and the table stays as it was.
TEST_F(AddFormTest, AddAndSaveRefuseTextsOutsideTheCodePageAndKeepWhatWasTyped) {
  // One entry gives the SAVE round a row to edit; before holds it for comparison after every
  // refusal.
  add_entry("ONE", "C:\\HB\\ONE", "one.elf");
  put_files("C:\\HB\\GAME", {"GAME.ELF"});
  const app_rec before = project.rec[0];
  const struct {
    const char* title;
    const char* desc;
    std::string message;
  } cases[] = {
      {"Gra \u0141\u00f3d\u017a \U0001F3AE \u30a2\u30d7\u30ea", "opis \u017c",
       "The title \"Gra \u0141\u00f3d\u017a \U0001F3AE \u30a2\u30d7\u30ea\" cannot be written: \"\u0141\" is "
       "outside Windows-1252."},
      {"Gra", "opis \u017c", "The description \"opis \u017c\" cannot be written: \"\u017c\" is outside Windows-1252."},
      {"Gra", "line\r\nnext \u202e", "The description \"line??next ?\" cannot be written: U+202E is outside Windows-1252."},
      {"Gra\x7f", "opis", "The title \"Gra?\" cannot be written: U+007F is a control character."},
      {"Gra \u0141\u00f3d\u017a", "", "Please insert a DESCRIPTION for application"},
      {"|SEP| GAME_TITLES", "Games",
       "The title \"|SEP| GAME_TITLES\" cannot be written: \"_TITLE\" in a separator would start an application on "
       "the console."},
      {"|SEP| Games", "_TITLE Ghost",
       "The description \"_TITLE Ghost\" of the separator \"|SEP| Games\" cannot be written: \"_TITLE\" in a "
       "separator would start an application on the console."},
  };
  // The same cases run once through ADD on a new entry and once through SAVE on row 0.
  for (const bool adding : {true, false}) {
    SCOPED_TRACE(adding ? "ADD" : "SAVE");
    if (adding) {
      ASSERT_TRUE(open_adding()->dir1().set_path("C:\\HB\\GAME"));
    } else {
      select_row(0);
      click(main.get(), "Command5");
    }
    AddForm* form = editor();
    ASSERT_NE(form, nullptr);
    // A start file is chosen so that only the text checks can refuse.
    form->file1().setCurrentRow(0);
    for (const auto& c : cases) {
      msgbox.clear();
      form->title().setText(c.title);
      form->desc().set_text(c.desc);
      click(form, adding ? "Command1" : "Command3");
      expect_only_message(c.message, kError, "Error");
      EXPECT_EQ(editor(), form);
      EXPECT_EQ(form->title().text(), c.title);
      EXPECT_EQ(form->desc().text(), c.desc);
      EXPECT_EQ(project.rec_count, 1);
      EXPECT_EQ(project.rec[0], before);
      // The slot after the only entry stays empty, so neither button appended anything.
      EXPECT_EQ(project.rec[1], app_rec{});
    }
    // Closing acts like cancel and shows the project window again, so the SAVE round can select
    // row 0 and press Command5.
    form->close();
  }
}

TEST_F(AddFormTest, AddAppendsTheEntryWithCopiesInListOrder) {
  add_entry("FIRST", "C:\\HB\\FIRST", "first.elf");
  put_files("C:\\HB\\GAME", {"GAME.ELF", "a.dat", "b.dat", "c.dat", "d.dat"});
  AddForm* form = open_adding();
  // The editor is moved so the end of the test can check that the project window comes back at the
  // editor's place.
  const QPoint editor_place(40, 30);
  form->move(editor_place);
  // The trailing backslash is dropped: the file list reports the folder as C:\HB\GAME.
  ASSERT_TRUE(form->dir1().set_path("C:\\HB\\GAME\\"));
  EXPECT_EQ(form->file1().path(), "C:\\HB\\GAME");
  // The start-file list shows only *.elf files, while file2 lists the other files of the folder as
  // copy candidates.
  EXPECT_EQ(form->file1().count(), 1);  // only *.elf
  // A title of blanks only passes the title check and is stored as 40 spaces.
  form->title().setText("   ");
  QTest::keyClicks(&form->desc(), "line one");
  // Return inside the description is stored as CR LF, as the trimmed description below shows.
  QTest::keyClick(&form->desc(), Qt::Key_Return);
  QTest::keyClicks(&form->desc(), "two");
  form->file1().setCurrentRow(0);
  // Picked in the order d, a, c; the entry stores them as a, c, d, the order of the list.
  for (const char* name : {"d.dat", "a.dat", "c.dat"}) ctrl_click(form->file2(), name);
  click(form, "Command1");

  EXPECT_TRUE(msgbox.shown().empty());
  ASSERT_EQ(project.rec_count, 2);
  const app_rec& added = project.rec[1];
  EXPECT_EQ(added.title.padded(), std::string(40, ' '));
  EXPECT_EQ(added.description.trimmed(), "line one\r\ntwo");
  EXPECT_EQ(added.fullpath.trimmed(), "C:\\HB\\");
  EXPECT_EQ(added.apppath.trimmed(), "GAME");
  EXPECT_EQ(added.elffile.trimmed(), "GAME.ELF");
  // No icon was chosen, so the 256-byte field is all blanks.
  EXPECT_EQ(added.iconsys.padded(), std::string(256, ' '));
  ASSERT_EQ(added.nfiles, 3);
  EXPECT_EQ(added.files[0].trimmed(), "a.dat");
  EXPECT_EQ(added.files[1].trimmed(), "c.dat");
  EXPECT_EQ(added.files[2].trimmed(), "d.dat");
  EXPECT_EQ(main->list1().count(), 2);
  EXPECT_EQ(editor(), nullptr);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->pos(), editor_place);
}

TEST_F(AddFormTest, ChangingTheFolderClearsBothSelections) {
  put_files("C:\\HB\\GAME", {"GAME.ELF", "a.dat"});
  put_files("C:\\HB\\OTHER", {"GAME.ELF", "a.dat"});
  AddForm* form = open_adding();
  form->dir1().set_path("C:\\HB\\GAME");
  form->file1().setCurrentRow(0);
  form->file2().item(0)->setSelected(true);
  // Both lists are refilled for OTHER; even though it also has GAME.ELF and a.dat, nothing stays
  // selected, so the ADD below finds no start file.
  form->dir1().set_path("C:\\HB\\OTHER");
  EXPECT_TRUE(form->file1().selectedItems().isEmpty());
  EXPECT_TRUE(form->file2().selectedItems().isEmpty());
  form->title().setText("T");
  form->desc().set_text("D");
  click(form, "Command1");
  expect_only_message("Please select a ELF FILE for application", kError, "Error");
}

// The lists start at C:\, follow the drive list to E:\, and activating a folder in the folder list
// moves the start-file list into it.
TEST_F(AddFormTest, TheFolderListFollowsTheDriveAndTheFileListsTheFolder) {
  put_files("E:\\TOOLS", {"PEN.ELF"});
  AddForm* form = open_adding();
  EXPECT_EQ(form->dir1().path(), "C:\\");
  ASSERT_TRUE(form->drive1().set_drive("e:"));
  EXPECT_EQ(form->dir1().path(), "E:\\");
  EXPECT_EQ(form->file2().path(), "E:\\");
  form->dir1().itemActivated(form->dir1().findItems("TOOLS", Qt::MatchExactly).front());
  EXPECT_EQ(form->file1().path(), "E:\\TOOLS");
  EXPECT_EQ(form->file1().count(), 1);
}

TEST_F(AddFormTest, AStartFileInADriveRootIsRefused) {
  // put_files joins with a backslash, so this writes C:\ROOT.ELF, a start file directly in the
  // root of the drive.
  put_files("C:", {"ROOT.ELF"});
  AddForm* form = open_adding();
  form->dir1().set_path("C:\\");
  form->title().setText("T");
  form->desc().set_text("D");
  form->file1().setCurrentRow(0);
  // The folder cannot be split into a parent path and an application folder, so ADD refuses and
  // stores nothing.
  click(form, "Command1");
  expect_only_message(
      "Please select an ELF FILE inside an application folder, not in the root of a drive", kError,
      "Error");
  EXPECT_EQ(project.rec_count, 0);
}

TEST_F(AddFormTest, EditPreselectsAndSaveKeepsThePlace) {
  add_entry("ONE", "C:\\HB\\ONE", "one.elf");
  // Besides the copies b.bin and d.bin, TWO also gets a.bin, c.bin and other.elf, so the editor
  // has to select exactly the entry's files and not all of them.
  add_entry("TWO", "C:\\HB\\TWO", "two.elf", {"b.bin", "d.bin"});
  add_entry("THREE", "C:\\HB\\THREE", "three.elf");
  put_files("C:\\HB\\TWO", {"a.bin", "c.bin", "other.elf"});
  select_row(1);
  click(main.get(), "Command5");
  AddForm* form = editor();
  ASSERT_NE(form, nullptr);
  // When editing, ADD is disabled and SAVE enabled; idrecord shows the row index being edited.
  EXPECT_FALSE(button(form, "Command1")->isEnabled());
  EXPECT_TRUE(button(form, "Command3")->isEnabled());
  EXPECT_EQ(form->idrecord().text(), "1");
  EXPECT_TRUE(form->drive1().drive().startsWith("c:"));
  EXPECT_EQ(form->dir1().path(), "C:\\HB\\TWO");
  EXPECT_EQ(form->title().text(), "TWO");
  EXPECT_EQ(form->desc().text(), "about TWO");
  EXPECT_EQ(form->file1().file_name(), "two.elf");
  QStringList chosen;
  for (auto* item : form->file2().selectedItems()) chosen << item->text();
  // Sorted because the order of selectedItems is not the order in which the entry stores its
  // files.
  chosen.sort();
  EXPECT_EQ(chosen, QStringList({"b.bin", "d.bin"}));

  form->title().setText("TWO B");
  click(form, "Command3");
  // SAVE rewrites row 1 in place: the count stays 3, the copies stay 2, and the project window's
  // list shows the new title in the same row.
  EXPECT_EQ(project.rec_count, 3);
  EXPECT_EQ(project.rec[1].title.trimmed(), "TWO B");
  EXPECT_EQ(project.rec[1].nfiles, 2);
  EXPECT_EQ(main->list1().item(1)->text().trimmed(), "TWO B");
  EXPECT_EQ(editor(), nullptr);
}

TEST_F(AddFormTest, EditOfAnEntryWhoseStartFileIsGoneSelectsNoStartFile) {
  add_entry("GONE", "C:\\HB\\GONE", "gone.elf");
  // The entry still names gone.elf, but the file no longer exists in its folder.
  std::filesystem::remove(temp.host("C:\\HB\\GONE\\gone.elf"));
  select_row(0);
  click(main.get(), "Command5");
  AddForm* form = editor();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->file1().selectedItems().isEmpty());
  // With no start file selected, SAVE refuses just as ADD would.
  click(form, "Command3");
  expect_only_message("Please select a ELF FILE for application", kError, "Error");
}

TEST_F(AddFormTest, EditOfAnEntryWhoseFolderIsGoneSaysSoAndSelectsNothingElsewhere) {
  add_entry("GONE", "C:\\HB\\GONE", "gone.elf", {"a.bin"});
  std::filesystem::remove_all(temp.host("C:\\HB\\GONE"));
  // The same names lie in C:\, where the lists stay, so a match by name alone would select them
  // wrongly.
  put_files("C:", {"gone.elf", "a.bin"});  // same names in the folder the lists stay in
  select_row(0);
  bool over_the_project_window = false;
  // Records whether the message appears while the project window is still showing and before the
  // editor is shown.
  msgbox.on_present = [&](const Message&) { over_the_project_window = main->isVisible() && editor() == nullptr; };
  click(main.get(), "Command5");
  expect_only_message("Path not found: C:\\HB\\GONE", kError, "Error");
  EXPECT_TRUE(over_the_project_window);
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->title().text(), "GONE");
  EXPECT_EQ(editor()->file1().path(), "C:\\");
  EXPECT_TRUE(editor()->file1().selectedItems().isEmpty());
  EXPECT_TRUE(editor()->file2().selectedItems().isEmpty());
}

TEST_F(AddFormTest, EditOfAnEntryOnADriveNoLongerMappedSaysSo) {
  add_entry("AWAY", "C:\\HB\\AWAY", "away.elf");
  // Only c:, e: and f: are in the drive map, so an entry on g: points at a drive that is not
  // there.
  project.rec[0].fullpath.store("G:\\HB\\");
  select_row(0);
  click(main.get(), "Command5");
  expect_only_message("Drive g: is not ready.", kError, "Error");
  ASSERT_NE(editor(), nullptr);
  EXPECT_TRUE(editor()->file1().selectedItems().isEmpty());
}

TEST_F(AddFormTest, TheCloseBoxActsLikeCancel) {
  add_entry("ONE", "C:\\HB\\ONE", "one.elf");
  const app_rec before = project.rec[0];
  select_row(0);
  click(main.get(), "Command5");
  AddForm* form = editor();
  ASSERT_NE(form, nullptr);
  form->title().setText("CHANGED");
  form->move(70, 50);
  // Closing with changes typed leaves the table as it was, and the project window reappears at the
  // editor's place.
  form->close();
  EXPECT_EQ(project.rec[0], before);
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->pos(), QPoint(70, 50));
}

// The copy list of a folder that cannot be listed is empty: ADD never takes a file chosen in the
// folder before for one of the folder it stores.
TEST_F(AddFormTest, AFolderWhoseListingFailsLeavesNothingOfTheFolderBeforeToAdd) {
  put_files("C:\\ONE", {"ONE.ELF", "DATA.BIN"});
  put_files("C:\\TWO", {"TWO.ELF", "DATA.BIN"});
  AddForm* form = open_adding();
  ASSERT_TRUE(form->dir1().set_path("C:\\ONE"));
  // DATA.BIN exists in both folders, so a selection left over from ONE would be stored with TWO
  // under the same name.
  form->file2().item(row_of(form->file2(), "DATA.BIN"))->setSelected(true);
  // The folder list and the start-file list list TWO; then its drive drops away.
  files.fail_listings("C:\\TWO", 2);
  ASSERT_TRUE(form->dir1().set_path("C:\\TWO"));
  expect_only_message("Path not found: C:\\TWO", kError, "Error");
  // The copy list that failed to list TWO is empty and has no selection, so nothing of ONE can be
  // carried over.
  EXPECT_EQ(form->file2().count(), 0);
  EXPECT_TRUE(form->file2().selectedItems().isEmpty());
  form->file1().setCurrentRow(row_of(form->file1(), "TWO.ELF"));
  form->title().setText("Two");
  form->desc().set_text("About two");
  click(form, "Command1");
  ASSERT_EQ(project.rec_count, 1);
  EXPECT_EQ(project.rec[0].apppath.trimmed(), "TWO");
  EXPECT_EQ(project.rec[0].elffile.trimmed(), "TWO.ELF");
  // The entry is stored for TWO without any copies.
  EXPECT_EQ(project.rec[0].nfiles, 0);
}

TEST_F(AddFormTest, TheDescriptionHoldsAHundredCharactersCountingLineBreaksAsTwo) {
  AddForm* form = open_adding();
  // 97 characters plus Return give 99, since the line break counts as two.
  QTest::keyClicks(&form->desc(), QString(97, 'x'));
  QTest::keyClick(&form->desc(), Qt::Key_Return);
  EXPECT_EQ(form->desc().text().size(), 99);
  QTest::keyClicks(&form->desc(), "yz");
  // Typing y reaches the 100-character limit, and z is dropped.
  EXPECT_EQ(form->desc().text(), QString(97, 'x') + "\r\ny");
}

}  // namespace
}  // namespace corvane::ui
