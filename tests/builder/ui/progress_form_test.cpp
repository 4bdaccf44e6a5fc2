// The build window driving a real build on temporary drives; renders it to PNG while the
// image tool runs.
#include "ui/progress_form.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "build_fixture.h"

namespace corvane::ui {
namespace {

// What the window showed at one moment.
struct Shown {
  QString tempdir;
  QString currentfile;
  QString info;
  // Starts at -1, below any value the progress bar can be read as.
  int progress = -1;
  QStringList list1;
  QString text2;
  bool visible = false;
};

// Runs ProgressForm on the fixture's temporary drives; a test sets processes.run to act at the
// moment the build runs its tool, while the form is on screen.
class ProgressFormTest : public testing::BuildFixture {
 protected:
  // Reads each control the tests check at one moment; emitting itemClicked for row 0 before
  // reading Text2 lets the test check that clicking a row shows it there.
  static Shown shown(ProgressForm& form) {
    Shown now;
    now.tempdir = form.findChild<QLabel*>("tempdir")->text();
    now.currentfile = form.findChild<QLabel*>("currentfile")->text();
    now.info = form.findChild<QLabel*>("info")->text();
    now.progress = form.findChild<QProgressBar*>("ProgressBar1")->value();
    auto* list1 = form.findChild<QListWidget*>("List1");
    for (int row = 0; row < list1->count(); ++row) now.list1 << list1->item(row)->text();
    if (list1->count() > 0) emit list1->itemClicked(list1->item(0));
    now.text2 = form.findChild<QPlainTextEdit*>("Text2")->toPlainText();
    now.visible = form.isVisible();
    return now;
  }
  // Writes the form as NAME.png under CORVANE_RENDER_DIR, creating that folder first; a failed
  // save fails the test and names the path.
  static void render(ProgressForm& form, const char* name) {
    QDir().mkpath(CORVANE_RENDER_DIR);
    const QString path = QString(CORVANE_RENDER_DIR) + "/" + name + ".png";
    EXPECT_TRUE(form.grab().save(path)) << path.toStdString();
  }
};

TEST_F(ProgressFormTest, RunsTheDiscBuildWhenShownAndClosesItselfAtTheEnd) {
  const Project project = small_project();
  ProgressForm form(project, fs, messages, processes, paths);
  Shown during;
  // Runs while the form is shown; it writes the image the build expects at C:\CORVANE\corvane.bin
  // and reports exit code 0.
  processes.run = [&](const ProcessCommand&) {
    form.reject();  // no cancel while the build runs
    form.close();
    // Taken after reject and close, so during.visible shows that both were ignored while the build
    // ran.
    during = shown(form);
    render(form, "progress");
    drives.put("C:\\CORVANE\\corvane.bin", "image");
    return ExitStatus(0);
  };
  // Queues a Yes for a question the disc build asks on its way to ISO CREATED.
  messages.add_answer(Answer::Yes);
  EXPECT_EQ(form.exec(), QDialog::Accepted);

  EXPECT_TRUE(during.visible);
  EXPECT_EQ(during.tempdir, "C:\\CORVANE\\tmpdir");
  EXPECT_EQ(during.currentfile, "Snake\\Level1.dat");
  EXPECT_EQ(during.info, "MAKING BIN IMAGE FILE...PLEASE WAIT");
  EXPECT_EQ(during.progress, 100);
  ASSERT_EQ(during.list1.size(), 5);
  // Each List1 row is 512 characters long and begins with the title and a space.
  EXPECT_EQ(during.list1[0].size(), 512);
  EXPECT_TRUE(during.list1[0].startsWith("Snake "));
  EXPECT_EQ(during.text2, during.list1[0]);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(message_texts().back(), "ISO CREATED");
  // The temporary folder is removed once the build ends.
  EXPECT_FALSE(drives.exists("C:\\CORVANE\\tmpdir"));
}

// A pen build works on the drive itself: tempdir shows e:\, the install script lands at
// e:\INSTALL.DAT and PEN CREATED is the only message.
TEST_F(ProgressFormTest, RunsThePenBuild) {
  Project project = small_project();
  project.make_mode = kMakePen;
  project.pen_drive = "e:";
  ProgressForm form(project, fs, messages, processes, paths);
  EXPECT_EQ(form.exec(), QDialog::Accepted);
  EXPECT_EQ(form.findChild<QLabel*>("tempdir")->text(), "e:\\");
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  EXPECT_EQ(drives.contents("e:\\INSTALL.DAT"), small_install_script());
}

}  // namespace
}  // namespace corvane::ui
