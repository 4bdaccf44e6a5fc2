/*
 * Sets up the whole builder for UI tests: temporary drives plus a drive f: that is not ready, a
 * probing file system that fails on request, scripted message box and dialogs, a browser that only
 * records links, and the project window built from one Services bundle and shown. Helpers add
 * entries straight into the table, find buttons and the open editor, answer modal dialogs from
 * inside their own event loop, and render windows to PNG files. Each build the project window
 * starts is appended to builds with its make mode and pen drive.
 */
#include "builder_fixture.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "ui/add_form.h"

namespace corvane::ui {

namespace {

// Drive f: points at a "not-mounted" folder beside the temporary drive folders, which is never
// created, so the drive exists in the map but is not ready.
DriveMap drives_with_missing_f(const testing::TempDrives& temp) {
  std::vector<Drive> list = temp.drives().drives();
  list.push_back({'f', temp.c_root().parent_path() / "not-mounted", ""});
  return DriveMap(std::move(list));
}

}  // namespace

// Members are built in declaration order, so temp exists before drives is made from it, and files
// before services takes references to it.
BuilderFixture::BuilderFixture()
    : drives(drives_with_missing_f(temp)), files(drives), services{project,
                                                                   files,
                                                                   drives,
                                                                   msgbox,
                                                                   dialogs,
                                                                   browser,
                                                                   "C:\\",
                                                                   [this](QWidget*) { builds.push_back({project.make_mode, project.pen_drive}); }} {
  services.image_module = &image_module;
  main = std::make_unique<MainForm>(services);
  main->show();
}

// Closes every other visible top-level window, such as an editor or dialog left open by a test,
// then runs any pending deferred deletes, so those widgets are deleted before the project window
// and the members they refer to are destroyed.
BuilderFixture::~BuilderFixture() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != main.get() && window->isVisible()) window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BuilderFixture::put_files(const std::string& folder,
                               std::initializer_list<const char*> names) {
  // Each file holds "data of <name>"; the folder is joined with a backslash, so "C:" puts the
  // files in the root of c:.
  for (const char* name : names) temp.put(folder + "\\" + name, std::string("data of ") + name);
}

// Writes into slot rec_count, then counts it; for the folder C:\HB\TWO and the title TWO, the
// entry gets the full path C:\HB\, the application folder TWO and the description "about TWO".
void BuilderFixture::add_entry(const std::string& title, const std::string& folder,
                               const std::string& elf, std::initializer_list<const char*> copies) {
  put_files(folder, {elf.c_str()});
  put_files(folder, copies);
  app_rec& entry = project.rec[project.rec_count];
  const auto cut = folder.find_last_of('\\');
  entry.title.store(title);
  entry.description.store("about " + title);
  entry.fullpath.store(folder.substr(0, cut + 1));
  entry.apppath.store(folder.substr(cut + 1));
  entry.elffile.store(elf);
  entry.iconsys.store("");
  entry.iconfile.store("");
  int n = 0;
  // Copies are stored in the order given, and nfiles is their count.
  for (const char* copy : copies) entry.files[n++].store(copy);
  entry.nfiles = static_cast<std::int16_t>(n);
  ++project.rec_count;
  // The project window's list is refilled from the table, so it shows the new row.
  main->reload_rec();
}

QPushButton* BuilderFixture::button(QWidget* form, const char* name) {
  auto* found = form->findChild<QPushButton*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

void BuilderFixture::select_row(int row) { main->list1().setCurrentRow(row); }

// Only a visible editor counts, so an editor that has been closed makes this return null.
AddForm* BuilderFixture::editor() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<AddForm*>(window); form && form->isVisible()) return form;
  return nullptr;
}

// The image is 20 pixels taller than the client area: a navy bar with the caption in white, inset
// by 4 pixels on each side, then the client area drawn below it.
void BuilderFixture::save(QWidget& window, const char* name) {
  QDir().mkpath(CORVANE_RENDER_DIR);
  const QPixmap client = window.grab();
  constexpr int kBar = 20;
  QImage image(client.width(), client.height() + kBar, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, image.width(), kBar, QColor(0, 0, 128));
  painter.setPen(Qt::white);
  painter.drawText(QRect(4, 0, image.width() - 8, kBar), Qt::AlignVCenter | Qt::AlignLeft,
                   window.windowTitle());
  painter.drawPixmap(0, kBar, client);
  painter.end();
  const QString path = QString(CORVANE_RENDER_DIR) + "/" + name + ".png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

void BuilderFixture::when_modal(std::function<void(QWidget*)> act) {
  // A zero-delay timer fires only once the event loop runs, which happens inside the modal
  // dialog's own loop after the opening call blocks, so the dialog is active by then. A failed
  // ASSERT ends only this lambda.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

void BuilderFixture::type_in_file_dialog(const QString& name) {
  when_modal([name](QWidget* modal) {
    ASSERT_EQ(modal->objectName(), "DriveFileDialog");
    modal->findChild<QLineEdit*>("FileName")->setText(name);
    modal->findChild<QPushButton*>("OK")->click();
    // A dialog that is still visible after OK refused the name; rejecting it ends its loop, so the
    // test does not hang.
    if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
  });
}

void BuilderFixture::expect_only_message(const std::string& text, MessageStyle style,
                                         const std::string& title) {
  // Exactly one message must have been shown; on failure the text of the last one is printed to
  // tell what appeared instead.
  ASSERT_EQ(msgbox.shown().size(), 1u)
      << (msgbox.shown().empty() ? "" : msgbox.shown().back().text);
  EXPECT_EQ(last_message().text, text);
  EXPECT_EQ(last_message().style, style);
  EXPECT_EQ(last_message().title, title);
}

}  // namespace corvane::ui
