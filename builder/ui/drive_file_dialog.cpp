/*
 * The dialog puts its name box and file list, its folder list, its type chooser and its drive list
 * in one grid. build_lists must run before build_choosers, because build_choosers takes the grid
 * through layout() and its connections reach the file and folder lists. A folder change flows from
 * the drive list to the folder list, whose path_changed signal updates the folder label and the
 * file list. OK checks the typed name step by step and either refuses with a message, leaving the
 * dialog open, or stores the path in chosen_ and accepts.
 */
#include "ui/drive_file_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/paths.h"
#include "core/text.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"
#include "ui/folder_path.h"

namespace corvane::ui {

namespace {

// Characters that no file name on the builder's drives holds.
const QString kNotInNames = QStringLiteral("*?\"<>|");
// The break between the path and the reason in refusal messages.
const QString kLineBreak = QString::fromLatin1(kCrLf.data(), int(kCrLf.size()));

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// Text after the last backslash, or the whole text when there is none (lastIndexOf gives -1, so
// mid starts at 0); "C:\DATA\app.exe" gives "app.exe".
QString leaf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

}  // namespace

DriveFileDialog::DriveFileDialog(const DriveMap& drives, const FileSystem& files, MsgBox& msgbox,
                                 const Request& request, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      drives_(drives),
      files_(files),
      msgbox_(msgbox),
      title_(request.title),
      default_ext_(request.default_ext),
      path_must_exist_(request.path_must_exist),
      file_must_exist_(request.file_must_exist),
      types_(request.types) {
  setObjectName(QStringLiteral("DriveFileDialog"));
  setWindowTitle(request.title);
  build_lists(request);
  build_choosers(request);
  // Runs after both builders because opening a folder touches the drive list, and path_changed
  // then reaches folder_opened, which needs the label and the file list.
  open_folder(request.folder);
  name_->setText(request.name);
  name_->setFocus();
  resize(460, 320);
}

void DriveFileDialog::build_lists(const Request& request) {
  auto* grid = new QGridLayout(this);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("FileName"));
  // QList::value returns an empty pair for an index outside the list, so such a type lists with an
  // empty pattern.
  const QString patterns = types_.isEmpty() ? QString() : types_.value(request.type).second;
  file_list_ = new FileList(files_, msgbox_, patterns, QAbstractItemView::SingleSelection, this);
  file_list_->setObjectName(QStringLiteral("Files"));
  folder_label_ = new QLabel(this);
  folder_label_->setObjectName(QStringLiteral("Folder"));
  folder_label_->setTextFormat(Qt::PlainText);
  folder_list_ = new FolderList(files_, msgbox_, this);
  folder_list_->setObjectName(QStringLiteral("Folders"));
  grid->addWidget(caption(QStringLiteral("File &name:"), name_, this), 0, 0);
  grid->addWidget(name_, 1, 0);
  grid->addWidget(file_list_, 2, 0);
  grid->addWidget(caption(QStringLiteral("&Folders:"), folder_list_, this), 0, 1);
  grid->addWidget(folder_label_, 1, 1);
  grid->addWidget(folder_list_, 2, 1);
  grid->setRowStretch(2, 1);
  connect(file_list_, &QListWidget::currentItemChanged, this, &DriveFileDialog::file_picked);
  // Double-click or Enter on a file copies its name into the box and then runs OK as if it were
  // pressed.
  connect(file_list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    file_picked(item);
    ok_clicked();
  });
  connect(folder_list_, &FolderList::path_changed, this, &DriveFileDialog::folder_opened);
}

void DriveFileDialog::build_choosers(const Request& request) {
  auto* grid = static_cast<QGridLayout*>(layout());
  type_list_ = new QComboBox(this);
  type_list_->setObjectName(QStringLiteral("FileTypes"));
  for (const auto& [description, patterns] : types_) type_list_->addItem(description);
  // The index is clamped into range: with 3 types and type 5 the combo box starts on index 2; with
  // no types it selects nothing (-1).
  type_list_->setCurrentIndex(types_.isEmpty() ? -1 : std::clamp(request.type, 0, int(types_.size()) - 1));
  drive_list_ = new DriveList(drives_, files_, msgbox_, request.folder, this);
  drive_list_->setObjectName(QStringLiteral("Drives"));
  grid->addWidget(caption(QStringLiteral("List files of &type:"), type_list_, this), 3, 0);
  grid->addWidget(type_list_, 4, 0);
  grid->addWidget(caption(QStringLiteral("Dri&ves:"), drive_list_, this), 3, 1);
  grid->addWidget(drive_list_, 4, 1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 2, 4, 1);
  connect(ok, &QPushButton::clicked, this, &DriveFileDialog::ok_clicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Connected after the starting index is set, so only the user's later choices list the folder
  // again with the new patterns.
  connect(type_list_, &QComboBox::currentIndexChanged, this,
          [this](int index) { file_list_->set_pattern(types_.value(index).second); });
  connect(drive_list_, &DriveList::drive_changed, this,
          [this] { folder_list_->set_path(drive_root(drive_list_->drive())); });
}

int DriveFileDialog::type() const { return type_list_->currentIndex(); }

void DriveFileDialog::open_folder(const QString& folder) {
  // The drive is switched only when the folder's root differs from the current drive's root. If
  // set_drive fails, it has already shown its message, and the folder list is left as it was.
  if (drive_root(drive_list_->drive()) != drive_root(folder) && !drive_list_->set_drive(folder)) return;
  folder_list_->set_path(folder);
}

// Runs on each path_changed, so the label and the files always follow the folder list's path.
void DriveFileDialog::folder_opened() {
  folder_label_->setText(folder_list_->path());
  file_list_->set_path(folder_list_->path());
}

void DriveFileDialog::file_picked(QListWidgetItem* item) {
  if (item != nullptr) name_->setText(item->text());
}

void DriveFileDialog::refuse(const QString& path, const QString& why) {
  msgbox_.show((path + kLineBreak + why).toStdString(),
               Buttons::Ok | Icon::Exclamation, title_.toStdString());
}

void DriveFileDialog::ok_clicked() {
  const QString typed = name_->text().trimmed();
  // An empty or blank name does nothing and leaves the dialog as it was.
  if (typed.isEmpty()) return;
  if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return kNotInNames.contains(c); }))
    return refuse(typed, QStringLiteral("The file name is not valid."));
  // typed_path resolves the typed name against the current folder.
  QString path = typed_path(folder_list_->path(), typed);
  // The first character must be the letter of a mapped drive, so a name on an unmapped drive is
  // refused.
  if (!path[0].isLetter() || drives_.find(path[0].toLatin1()) == nullptr)
    return refuse(path, QStringLiteral("Drive %1: is none of the builder's drives.").arg(path[0].toLower()));
  if (!files_.folder_exists(drive_root(path).toStdString()).yes())
    return refuse(path, QStringLiteral("Drive %1: is not ready.").arg(path[0].toLower()));
  // A name that turns out to be a folder is opened, and the box is cleared, instead of being
  // accepted as a file.
  if (files_.folder_exists(path.toStdString()).yes()) {
    open_folder(path);
    name_->clear();
    return;
  }
  // The extension is added only when the leaf has no dot: with "txt" as the default, "notes"
  // becomes "notes.txt" but "notes.v2" stays as it is.
  if (!default_ext_.isEmpty() && !leaf(path).contains(QLatin1Char('.'))) path += QLatin1Char('.') + default_ext_;
  // Only the parent folder must exist here; the file itself may be new.
  if (path_must_exist_ && !files_.folder_exists(parent_path(path.toStdString())).yes())
    return refuse(path, QStringLiteral("Path does not exist.") + kLineBreak + QStringLiteral("Check the path and try again."));
  if (file_must_exist_ && !files_.is_ordinary_file(path.toStdString()).yes())
    return refuse(path, QStringLiteral("File not found.") + kLineBreak + QStringLiteral("Check the file name and try again."));
  // chosen_ is set before accept() so that chosen() holds the path once exec() returns.
  chosen_ = path;
  accept();
}

}  // namespace corvane::ui
