/*
 * Tests the drive, folder and file list controls over the fixture's temporary drives. They check
 * what each control offers, and how each refuses a drive or path it cannot use and reports it
 * through the scripted message box. They also check which names are left out because they would
 * read as another path or have no Windows-1252 form. Every control is built from the fixture's
 * drives, files and message box services, and the lists are read back as item texts in row order.
 */
#include <QTest>

#include <filesystem>
#include <fstream>

#include "builder_fixture.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"

namespace corvane::ui {
namespace {

// The style of every refusal checked here: an OK button with the critical icon.
constexpr MessageStyle kError = Buttons::Ok | Icon::Critical;

using ListControlsTest = BuilderFixture;

QStringList texts(const QListWidget& list) {
  QStringList all;
  for (int i = 0; i < list.count(); ++i) all << list.item(i)->text();
  return all;
}

// The list is started from a path on e:, so it opens on that drive, shown with its label. Asking
// for f: fails with the letter lower-cased in the message and leaves the choice on e:.
TEST_F(ListControlsTest, DriveListShowsLabelsStartsOnTheCurrentDriveAndRefusesOneNotReady) {
  DriveList list(drives, files, msgbox, "E:\\TOOLS");
  ASSERT_EQ(list.count(), 3);
  EXPECT_EQ(list.itemText(0), "c:");
  EXPECT_EQ(list.itemText(1), "e: [PEN]");
  EXPECT_EQ(list.drive(), "e: [PEN]");
  int changes = 0;
  // Counting starts only here, so the starting choice is not counted. The refused f: adds nothing
  // either, which leaves exactly one change, to c:.
  QObject::connect(&list, &DriveList::drive_changed, [&changes] { ++changes; });
  EXPECT_FALSE(list.set_drive("F:\\"));
  expect_only_message("Drive f: is not ready.", kError, "Error");
  EXPECT_EQ(list.drive(), "e: [PEN]");
  EXPECT_TRUE(list.set_drive("c:"));
  EXPECT_EQ(list.drive(), "c:");
  EXPECT_EQ(changes, 1);
}

// The .hidden folder is not offered. path() drops the trailing backslash and upper-cases the drive
// letter, while the top row shows the root in lower case. The current row, 2, is the last folder
// of the path.
TEST_F(ListControlsTest, FolderListShowsThePathDownAndTheSubfolders) {
  put_files("C:\\HB\\GAME\\SUB", {"x"});
  put_files("C:\\HB\\GAME\\.hidden", {"x"});
  put_files("C:\\HB\\GAME", {"GAME.ELF"});
  FolderList list(files, msgbox);
  list.resize(200, 200);
  list.show();
  ASSERT_TRUE(list.set_path("c:\\HB\\GAME\\"));
  EXPECT_EQ(list.path(), "C:\\HB\\GAME");
  EXPECT_EQ(texts(list), QStringList({"c:\\", "HB", "GAME", "SUB"}));
  EXPECT_EQ(list.currentRow(), 2);
  // A double click opens the folder, refilling the list under the pointer.
  const QPoint sub = list.visualItemRect(list.item(3)).center();
  // The single click selects the row first, so the double click that follows acts on SUB.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, sub);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, sub);
  EXPECT_EQ(list.path(), "C:\\HB\\GAME\\SUB");
  // The folder is removed from the host disk behind the list. Asking for it again is refused, and
  // the list stays on SUB.
  std::filesystem::remove_all(temp.host("C:\\HB\\GAME"));
  EXPECT_FALSE(list.set_path("C:\\HB\\GAME"));
  expect_only_message("Path not found: C:\\HB\\GAME", kError, "Error");
  EXPECT_EQ(list.path(), "C:\\HB\\GAME\\SUB");
}

// dir.elf is a folder and .secret.elf is hidden, so neither is offered. The sort ignores case,
// which puts A.ELF before b.elf.
TEST_F(ListControlsTest, FileListFiltersOrdinaryFilesWithoutRegardToCase) {
  put_files("C:\\HB\\GAME", {"b.elf", "A.ELF", "readme.txt", ".secret.elf"});
  put_files("C:\\HB\\GAME\\dir.elf", {"x"});
  FileList elf(files, msgbox, "*.elf", QAbstractItemView::SingleSelection);
  ASSERT_TRUE(elf.set_path("C:\\HB\\GAME\\"));
  EXPECT_EQ(elf.path(), "C:\\HB\\GAME");
  EXPECT_EQ(texts(elf), QStringList({"A.ELF", "b.elf"}));
  // No row is current yet, so no name is chosen.
  EXPECT_TRUE(elf.file_name().isEmpty());
  elf.setCurrentRow(1);
  EXPECT_EQ(elf.file_name(), "b.elf");
  // Unlike the folder list, a refused path empties the file list, and path() still takes the
  // requested path.
  EXPECT_FALSE(elf.set_path("C:\\NOWHERE"));
  EXPECT_EQ(last_message().text, "Path not found: C:\\NOWHERE");
  // Nothing of the folder before stays offered or chosen.
  EXPECT_EQ(elf.count(), 0);
  EXPECT_TRUE(elf.file_name().isEmpty());
  EXPECT_EQ(elf.path(), "C:\\NOWHERE");
}

// A name that would read as another path once put into one is not offered.
TEST_F(ListControlsTest, ListsLeaveOutNamesThatWouldReadAsAnotherPath) {
  put_files("C:\\HB", {"B.ELF"});
  put_files("C:\\HB\\GAME", {"A.ELF"});
  const std::filesystem::path game = temp.host("C:\\HB\\GAME");
  // The folder names hold separators and "..", end in a dot, or are a single space. None of them
  // is offered.
  for (const char* name : {"SUB\\..\\..", "TRAIL.", " "}) std::filesystem::create_directory(game / name);
  // B.ELF exists one level up, so the first name would lead to a real file if it were joined into
  // a path. The names ending in a space or a dot are left out too, which leaves only A.ELF.
  for (const char* name : {"X\\..\\..\\B.ELF", "C.ELF ", "D.ELF."}) std::ofstream(game / name) << "x";
  FolderList folders(files, msgbox);
  ASSERT_TRUE(folders.set_path("C:\\HB\\GAME"));
  EXPECT_EQ(texts(folders), QStringList({"c:\\", "HB", "GAME"}));
  FileList elf(files, msgbox, "*.*", QAbstractItemView::SingleSelection);
  ASSERT_TRUE(elf.set_path("C:\\HB\\GAME"));
  EXPECT_EQ(texts(elf), QStringList({"A.ELF"}));
}

// The builder's files and media hold names in Windows-1252: a name without a form there (Japanese,
// Polish, an emoji) or with a control character (C0, DEL, C1) is not offered, and one that has a
// form outside ASCII (Café, Ægir, déjà) is.
TEST_F(ListControlsTest, ListsLeaveOutNamesWithoutAWindows1252Form) {
  const std::string cafe = "C:\\HB\\Caf\u00e9";
  // Of these files only the Latin-1 accented name is kept. The Polish, emoji, Japanese, DEL and C1
  // names are dropped.
  put_files(cafe, {"d\u00e9j\u00e0.elf", "\u0142\u00f3d\u017a.elf", "\U0001F3AE.elf", "\u30a2\u30d7\u30ea.elf",
                   "GA\x7fME.elf", "GA\u0081ME.elf"});
  // The folders follow the same rule. Ægir is kept, and the name holding a carriage return is
  // dropped along with the others.
  for (const char* folder :
       {"\u30a2\u30d7\u30ea", "\u0141\u00f3d\u017a", "\U0001F3AE", "\u00c6gir", "EVIL\r_TITLE X", "DEL\x7f", "C1\u009d"})
    put_files(cafe + "\\" + folder, {"x"});
  FolderList folders(files, msgbox);
  ASSERT_TRUE(folders.set_path(QString::fromStdString(cafe)));
  // Café itself appears among the path rows because it has a Windows-1252 form.
  EXPECT_EQ(texts(folders), QStringList({"c:\\", "HB", "Caf\u00e9", "\u00c6gir"}));
  FileList elf(files, msgbox, "*.elf", QAbstractItemView::SingleSelection);
  ASSERT_TRUE(elf.set_path(QString::fromStdString(cafe)));
  EXPECT_EQ(texts(elf), QStringList({"d\u00e9j\u00e0.elf"}));
}

// Click 0, then Shift on 2, selects rows 0 to 2. Ctrl on 4 adds row 4, and Ctrl on 1 takes row 1
// away, leaving 0, 2 and 4. Refilling the list from the same path clears the selection.
TEST_F(ListControlsTest, FileListOffersExtendedSelectionByClickShiftAndCtrl) {
  put_files("C:\\HB", {"1", "2", "3", "4", "5"});
  FileList list(files, msgbox, "*.*", QAbstractItemView::ExtendedSelection);
  list.resize(200, 200);
  list.show();
  ASSERT_TRUE(list.set_path("C:\\HB"));
  ASSERT_EQ(list.count(), 5);
  auto press = [&list](int row, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, keys,
                      list.visualItemRect(list.item(row)).center());
  };
  press(0, Qt::NoModifier);
  press(2, Qt::ShiftModifier);
  press(4, Qt::ControlModifier);
  press(1, Qt::ControlModifier);
  QList<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.is_selected(i)) rows << i;
  EXPECT_EQ(rows, QList<int>({0, 2, 4}));
  ASSERT_TRUE(list.set_path("C:\\HB"));
  EXPECT_TRUE(list.selectedItems().isEmpty());
}

}  // namespace
}  // namespace corvane::ui
