/*
 * Tests QtCommonDialog, which answers getOpenFileName requests given as OPENFILENAME-style records
 * by showing a DriveFileDialog over the builder's drives. The fixture fills one record as OPEN
 * would: a filter pair, a 256-byte file buffer starting at C:\PROJ\one.kst, a file-title buffer
 * and the .kst default extension. Tests either act on the dialog through in_dialog or type a name
 * with type_in_file_dialog, then call getOpenFileName and read the chosen path back from the
 * record up to its first NUL. A refused name brings up a message and gives no path, and a cancel
 * leaves the record as it was.
 */
#include "ui/qt_common_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "builder_fixture.h"
#include "ui/drive_file_dialog.h"

namespace corvane::ui {
namespace {

QStringList texts(const QComboBox& list) {
  QStringList all;
  for (int i = 0; i < list.count(); ++i) all << list.itemText(i);
  return all;
}

QStringList texts(const QListWidget& list) {
  QStringList all;
  for (int i = 0; i < list.count(); ++i) all << list.item(i)->text();
  return all;
}

class QtCommonDialogTest : public BuilderFixture {
 protected:
  QtCommonDialogTest() {
    // Only the two .kst files, matched without regard to case, appear in the Files list; notes.txt
    // is filtered out.
    put_files("C:\\PROJ", {"one.kst", "two.KST", "notes.txt"});
    record.lpstrFilter = std::string("*.kst (VORPALINE Save)\0*.KST\0\0", 30);
    record.nFilterIndex = 1;
    // Start path (15 characters), 240 spaces of padding and a NUL make 256 bytes, matching
    // nMaxFile.
    record.lpstrFile = "C:\\PROJ\\one.kst" + std::string(240, ' ') + '\0';
    record.nMaxFile = 256;
    record.lpstrFileTitle.assign(256, '\0');
    record.nMaxFileTitle = 256;
    record.lpstrDefExt = ".kst";
    record.Flags = 6144;
  }
  // Runs `act` on the file dialog once it is up.
  static void in_dialog(std::function<void(DriveFileDialog&)> act) {
    when_modal([act](QWidget* modal) {
      auto* dialog = qobject_cast<DriveFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
    });
  }
  // Reports the name of any child it cannot find, so a failing test shows which control is
  // missing.
  template <typename Control>
  static Control& control(DriveFileDialog& dialog, const char* name) {
    auto* found = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  static void type_and_confirm(DriveFileDialog& dialog, const QString& name) {
    control<QLineEdit>(dialog, "FileName").setText(name);
    control<QPushButton>(dialog, "OK").click();
  }
  // The path a dialog hands back for a typed name, or nothing when it refuses it.
  std::optional<std::string> choose(const QString& typed) {
    msgbox.clear();
    type_in_file_dialog(typed);
    if (!backend.getOpenFileName(record)) return std::nullopt;
    return record.lpstrFile.substr(0, record.lpstrFile.find('\0'));
  }

  // One backend serves every request in a test, which is what lets it remember the last folder
  // used.
  QtCommonDialog backend{drives, files, msgbox};
  OpenFileRecord record;
};

TEST_F(QtCommonDialogTest, ShowsTheDrivesTheFileTypesAndTheNamesFolderAndHandsBackAWindowsPath) {
  in_dialog([](DriveFileDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Open");
    // The drives are c:, e: marked [PEN] and f:, and the folder of the start path is the one
    // shown.
    EXPECT_EQ(texts(control<QComboBox>(dialog, "Drives")), QStringList({"c:", "e: [PEN]", "f:"}));
    EXPECT_EQ(control<QComboBox>(dialog, "Drives").currentText(), "c:");
    EXPECT_EQ(texts(control<QComboBox>(dialog, "FileTypes")), QStringList({"*.kst (VORPALINE Save)"}));
    EXPECT_EQ(control<QLabel>(dialog, "Folder").text(), "C:\\PROJ");
    EXPECT_EQ(texts(control<QListWidget>(dialog, "Files")), QStringList({"one.kst", "two.KST"}));
    EXPECT_EQ(control<QLineEdit>(dialog, "FileName").text(), "one.kst");
    auto& files = control<QListWidget>(dialog, "Files");
    // Selecting a row copies its name into FileName.
    files.setCurrentRow(1);
    EXPECT_EQ(control<QLineEdit>(dialog, "FileName").text(), "two.KST");
    control<QPushButton>(dialog, "OK").click();
  });
  ASSERT_TRUE(backend.getOpenFileName(record));
  // Path and title come back NUL-terminated, while the filter index and flags keep their values.
  EXPECT_EQ(record.lpstrFile, std::string("C:\\PROJ\\two.KST") + '\0');
  EXPECT_EQ(record.lpstrFileTitle, std::string("two.KST") + '\0');
  EXPECT_EQ(record.nFilterIndex, 1);
  EXPECT_EQ(record.Flags, 6144);
}

TEST_F(QtCommonDialogTest, TakesTypedWindowsFormNamesOnTheBuildersDrives) {
  record.Flags = 0;  // as SAVE asks: the file need not exist
  const struct {
    const char* typed;
    const char* chosen;
    bool extension_differs;
  } cases[] = {
      {"c:\\PROJ\\demo", "C:\\PROJ\\demo.kst", false},
      {"E:/saved", "E:\\saved.kst", false},
      {"\\PROJ\\x.KST", "C:\\PROJ\\x.KST", false},
      {"new.txt", "C:\\PROJ\\new.txt", true},
      {"..\\PROJ\\.\\sub\\..\\y", "C:\\PROJ\\y.kst", false},
  };
  // Each name resolves against C:\PROJ: \PROJ takes drive C, . and .. are folded away, and a name
  // without extension gets .kst; new.txt keeps its own extension and sets bit 0x400 in Flags.
  for (const auto& c : cases) {
    // Path and flags are reset for each case so no case starts from the previous one's result.
    record.lpstrFile = "C:\\PROJ\\one.kst" + std::string(1, '\0');
    record.Flags = 0;
    EXPECT_EQ(choose(c.typed), c.chosen) << c.typed;
    EXPECT_EQ((record.Flags & 0x400) != 0, c.extension_differs) << c.typed;
    EXPECT_TRUE(msgbox.shown().empty()) << c.typed;
  }
}

TEST_F(QtCommonDialogTest, RefusedNamesSayWhyAndLeaveTheDialogOpen) {
  const std::string crlf = "\r\n";
  const struct {
    const char* typed;
    std::string message;
  } cases[] = {
      {"missing", "C:\\PROJ\\missing.kst" + crlf + "File not found." + crlf + "Check the file name and try again."},
      {"c:\\NOWHERE\\x.kst",
       "C:\\NOWHERE\\x.kst" + crlf + "Path does not exist." + crlf + "Check the path and try again."},
      {"d:\\x.kst", "D:\\x.kst" + crlf + "Drive d: is none of the builder's drives."},
      {"f:\\x.kst", "F:\\x.kst" + crlf + "Drive f: is not ready."},
      {"a*b.kst", "a*b.kst" + crlf + "The file name is not valid."},
  };
  // Each refused name gives nullopt and exactly one exclamation message titled Open, naming the
  // full path with its drive letter upper-cased, or an invalid name as typed, followed by the
  // reason.
  for (const auto& c : cases) {
    EXPECT_EQ(choose(c.typed), std::nullopt) << c.typed;
    expect_only_message(c.message, Buttons::Ok | Icon::Exclamation, "Open");
  }
}

TEST_F(QtCommonDialogTest, ATypedFolderOpensInTheLists) {
  put_files("E:\\GAMES", {"old.kst"});
  in_dialog([](DriveFileDialog& dialog) {
    // A typed folder opens in the lists instead of ending the dialog: the drive combo turns to e:,
    // FileName is cleared and the next name resolves in E:\GAMES.
    type_and_confirm(dialog, "e:\\GAMES");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(control<QComboBox>(dialog, "Drives").currentText(), "e: [PEN]");
    EXPECT_EQ(control<QLabel>(dialog, "Folder").text(), "E:\\GAMES");
    EXPECT_EQ(texts(control<QListWidget>(dialog, "Files")), QStringList({"old.kst"}));
    EXPECT_EQ(control<QLineEdit>(dialog, "FileName").text(), "");
    type_and_confirm(dialog, "old");
  });
  ASSERT_TRUE(backend.getOpenFileName(record));
  EXPECT_EQ(record.lpstrFile, std::string("E:\\GAMES\\old.kst") + '\0');
}

TEST_F(QtCommonDialogTest, StartsInTheLastFolderUsedElseTheFirstDrivesRoot) {
  // A blank, NUL-ended buffer, so the start folder can come only from what the backend remembers.
  OpenFileRecord fresh = record;
  fresh.lpstrFile.assign(255, ' ');
  fresh.lpstrFile += '\0';
  QString folder;
  auto note_folder_and_cancel = [&folder](DriveFileDialog& dialog) {
    folder = control<QLabel>(dialog, "Folder").text();
    dialog.reject();
  };
  OpenFileRecord first = fresh;
  in_dialog(note_folder_and_cancel);
  EXPECT_FALSE(backend.getOpenFileName(first));
  // With nothing chosen yet the dialog starts at C:\, the first drive's root; after choosing
  // C:\PROJ\two.KST the next one starts in C:\PROJ.
  EXPECT_EQ(folder, "C:\\");
  ASSERT_EQ(choose("two.KST"), "C:\\PROJ\\two.KST");
  OpenFileRecord second = fresh;
  in_dialog(note_folder_and_cancel);
  EXPECT_FALSE(backend.getOpenFileName(second));
  EXPECT_EQ(folder, "C:\\PROJ");
}

TEST_F(QtCommonDialogTest, ACancelledDialogChangesNothing) {
  const OpenFileRecord before = record;
  // Rejects whatever modal window appears, without looking at it.
  when_modal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(backend.getOpenFileName(record));
  EXPECT_EQ(record.lpstrFile, before.lpstrFile);
  EXPECT_EQ(record.Flags, before.Flags);
}

}  // namespace
}  // namespace corvane::ui
