#include "ui/qt_common_dialog.h"

#include <QFileDialog>
#include <QLabel>

#include "builder_fixture.h"

namespace corvane::ui {
namespace {

class QtCommonDialogTest : public BuilderFixture {
 protected:
  QtCommonDialogTest() {
    put_files("C:\\PROJ", {"one.kst", "two.KST", "notes.txt"});
    record.lpstrFilter = std::string("*.kst (VORPALINE Save)\0*.KST\0\0", 30);
    record.nFilterIndex = 1;
    record.lpstrFile = "C:\\PROJ\\one.kst" + std::string(240, ' ') + '\0';
    record.nMaxFile = 256;
    record.lpstrFileTitle.assign(256, '\0');
    record.nMaxFileTitle = 256;
    record.lpstrDefExt = ".kst";
    record.Flags = 6144;
  }
  QtCommonDialog backend{drives};
  OpenFileRecord record;
};

TEST_F(QtCommonDialogTest, OpenShowsTheFiltersAndNameAndHandsBackAWindowsPath) {
  when_modal([this](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(), QStringList({"*.kst (VORPALINE Save) (*.KST *.kst)"}));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(QString::fromStdString(temp.host("C:\\PROJ").string())).canonicalPath());
    dialog->selectFile("two.KST");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(backend.getOpenFileName(record));
  EXPECT_EQ(record.lpstrFile, std::string("C:\\PROJ\\two.KST") + '\0');
  EXPECT_EQ(record.lpstrFileTitle, std::string("two.KST") + '\0');
  EXPECT_EQ(record.nFilterIndex, 1);
  EXPECT_EQ(record.Flags, 6144);
}

TEST_F(QtCommonDialogTest, AMissingFolderIsRefusedWithAMessageAndTheDialogOpensAgain) {
  record.Flags = 0x800;  // the path must exist
  const QString missing =
      QString::fromStdString(temp.host("C:\\PROJ").string()) + "/NOWHERE/x.kst";
  QString refusal;
  int dialogs_shown = 0;
  when_modal([&](QWidget* modal) {
    ++dialogs_shown;
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile("NOWHERE/x.kst");
    when_modal([&](QWidget* box) {
      refusal = box->findChild<QLabel*>("qt_msgbox_label")->text();
      box->close();
      when_modal([&](QWidget* again) {
        ++dialogs_shown;
        qobject_cast<QDialog*>(again)->reject();
      });
    });
    QMetaObject::invokeMethod(dialog, "accept");
  });
  EXPECT_FALSE(backend.getOpenFileName(record));
  EXPECT_EQ(refusal, "The folder of " + missing + " does not exist.");
  EXPECT_EQ(dialogs_shown, 2);
}

TEST_F(QtCommonDialogTest, ACancelledDialogChangesNothing) {
  const OpenFileRecord before = record;
  when_modal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(backend.getOpenFileName(record));
  EXPECT_EQ(record.lpstrFile, before.lpstrFile);
}

}  // namespace
}  // namespace corvane::ui
