/*
 * A Qt editor for one application record of the project, opened in the project window's place. The
 * user picks a drive, a folder, an ELF file and the files to copy; the drive list sets the folder
 * list, which sets both file lists. open_entry fills the controls from a record, set_mode chooses
 * which of ADD and SAVE is enabled, and update checks the controls and writes them into a record
 * slot. ADD writes the slot at rec_count and counts it; SAVE rewrites the slot whose index the
 * hidden idrecord label holds. However the editor closes, the project window is shown again where
 * the editor was.
 */
#include "ui/add_form.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "builder_art.h"
#include "core/paths.h"
#include "core/project.h"
#include "core/written_names.h"
#include "platform/message_box.h"
#include "ui/background.h"
#include "ui/description_box.h"
#include "ui/drive_list.h"
#include "ui/file_list.h"
#include "ui/folder_list.h"
#include "ui/folder_path.h"
#include "ui/main_form.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {

// The most characters the title box accepts; kDescriptionLength is the description box's limit.
constexpr int kTitleLength = 40;
constexpr int kDescriptionLength = 100;

// Names and positions a control, and sets a tooltip only when a non-empty one is given.
template <typename Control>
Control* place(Control* control, const char* name, QRect where, const char* tooltip = "") {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(where);
  if (*tooltip) control->setToolTip(QString::fromLatin1(tooltip));
  return control;
}

}  // namespace

AddForm::AddForm(Services& services, MainForm& main) : services_(services), main_(main) {
  // The form frees itself once closed, so nothing may use it after close().
  setAttribute(Qt::WA_DeleteOnClose);
  set_up_form(this, "add", builder_caption(96), QSize(512, 448));
  setWindowIcon(main.windowIcon());
  add_background(this, art::kBackground);
  build_text_frames();
  build_source_frames();
  build_buttons();
  // Tab runs title, description, drive, folder, ELF list, copy list, then ADD, CANCEL and SAVE,
  // which is not the order the controls were built in.
  setTabOrder(title_, desc_);
  setTabOrder(desc_, drive1_);
  setTabOrder(drive1_, dir1_);
  setTabOrder(dir1_, file1_);
  setTabOrder(file1_, file2_);
  setTabOrder(file2_, command1_);
  setTabOrder(command1_, command2_);
  setTabOrder(command2_, command3_);
  // Load: the editor takes the project window's place.
  move(main.pos());
  dir1_->set_path(QString::fromStdString(services.current_folder));
}

void AddForm::build_text_frames() {
  QGroupBox* frame1 =
      make_frame(this, "Frame1", QStringLiteral("Title"), twips_rect(3600, 1680, 3975, 615));
  title_ = place(new QLineEdit(frame1), "title", twips_rect(120, 240, 3735, 285),
                 "Insert Application Title");
  title_->setMaxLength(kTitleLength);
  QGroupBox* frame2 =
      make_frame(this, "Frame2", QStringLiteral("Description"), twips_rect(3600, 2400, 3975, 1095));
  desc_ = place(new DescriptionBox(kDescriptionLength, frame2), "desc",
                twips_rect(120, 240, 3735, 735), "Insert a description for Application");
}

void AddForm::build_source_frames() {
  QGroupBox* frame5 =
      make_frame(this, "Frame5", QStringLiteral("Source"), twips_rect(120, 1680, 3375, 2295));
  // The drive list is given the builder's current folder, the same one the folder list opens on.
  drive1_ = place(new DriveList(services_.drives, services_.files, services_.msgbox,
                                QString::fromStdString(services_.current_folder), frame5),
                  "Drive1", twips_rect(120, 360, 3135, 315));
  dir1_ = place(new FolderList(services_.files, services_.msgbox, frame5), "Dir1",
                twips_rect(120, 720, 3135, 1440));
  QGroupBox* frame6 =
      make_frame(this, "Frame6", QStringLiteral("ELF"), twips_rect(3600, 3600, 3975, 975));
  file1_ = place(new FileList(services_.files, services_.msgbox, QStringLiteral("*.elf"),
                              QAbstractItemView::SingleSelection, frame6),
                 "File1", twips_rect(120, 240, 3735, 675), "Select ELF File");
  QGroupBox* frame7 =
      make_frame(this, "Frame7", QStringLiteral("FILECOPY"), twips_rect(3600, 4680, 3975, 1575));
  file2_ = place(new FileList(services_.files, services_.msgbox, QStringLiteral("*.*"),
                              QAbstractItemView::ExtendedSelection, frame7),
                 "File2", twips_rect(120, 240, 3735, 1260), "Select file to copy with Elf");
  // These two connections chain the lists: a new drive sets the folder, and a new folder sets both
  // file lists.
  connect(drive1_, &DriveList::drive_changed, this, &AddForm::drive_changed);
  connect(dir1_, &FolderList::path_changed, this, &AddForm::folder_changed);
}

void AddForm::build_buttons() {
  command1_ = make_button(this, "Command1", QStringLiteral("ADD"),
                          QStringLiteral("Add Application to INSTALL.DAT"),
                          twips_rect(360, 4320, 1095, 375));
  command3_ =
      make_button(this, "Command3", QStringLiteral("SAVE"),
                  QStringLiteral("Save modify to INSTALL.DAT"), twips_rect(1800, 4320, 1095, 375));
  // SAVE stays disabled until set_mode(Mode::Editing) enables it and disables ADD.
  command3_->setEnabled(false);
  command2_ = make_button(this, "Command2", QStringLiteral("CANCEL"),
                          QStringLiteral("Retun to main menu"), twips_rect(1080, 4920, 1095, 375));
  // A hidden label holds the index of the record being edited; save_clicked reads it back.
  idrecord_ =
      make_label(this, "idrecord", QStringLiteral("idrecord"), twips_rect(6240, 600, 615, 255));
  idrecord_->setVisible(false);
  connect(command1_, &QPushButton::clicked, this, &AddForm::add_clicked);
  connect(command3_, &QPushButton::clicked, this, &AddForm::save_clicked);
  connect(command2_, &QPushButton::clicked, this, &QWidget::close);
}

void AddForm::set_mode(Mode mode) {
  command1_->setEnabled(mode == Mode::Adding);
  command3_->setEnabled(mode == Mode::Editing);
}

// The drive's current folder: the builder's own on its drive, else the root.
void AddForm::drive_changed() {
  // For example, with the builder in C:\TOOLS, choosing D: opens D:'s root, and choosing C: again
  // returns to C:\TOOLS.
  const QString current = QString::fromStdString(services_.current_folder);
  const QString root = drive_root(drive1_->drive());
  dir1_->set_path(drive_root(current) == root ? current : root);
}

void AddForm::folder_changed() {
  file1_->set_path(dir1_->path());
  file2_->set_path(dir1_->path());
}

void AddForm::open_entry(int index) {
  idrecord_->setText(QString::number(index));
  const app_rec& entry = services_.project.rec[idrecord_->text().toInt()];
  const QString folder =
      QString::fromStdString(entry.fullpath.trimmed() + entry.apppath.trimmed() + "\\");
  // The drive is the first three characters of the full path, such as "C:\" from "C:\GAMES".
  const QString drive = QString::fromStdString(entry.fullpath.padded()).left(3);
  // The && chain stops at the first step that fails, so an unreachable drive or folder leaves the
  // later lists where they were.
  const bool reached =
      drive1_->set_drive(drive) && dir1_->set_path(folder) && file1_->set_path(folder);
  // Title and description are filled even when the folder could not be reached.
  title_->setText(QString::fromStdString(entry.title.trimmed()));
  desc_->set_text(QString::fromStdString(entry.description.trimmed()));
  // Lists left in another folder must not offer that folder's files of the same names.
  if (!reached) return;
  const QString elf = QString::fromStdString(entry.elffile.trimmed());
  // Selects the row named like the record's ELF file; with no match nothing is selected.
  for (int row = 0; row < file1_->count(); ++row)
    if (file1_->text(row) == elf) file1_->item(row)->setSelected(true);
  // A row is selected when any of the record's first file_count names equals it.
  for (int row = 0; row < file2_->count(); ++row)
    for (int j = 0; j < file_count(entry); ++j)
      if (file2_->text(row) == QString::fromStdString(entry.files[j].trimmed()))
        file2_->item(row)->setSelected(true);
}

void AddForm::error(const char* text) {
  services_.msgbox.show(text, Buttons::Ok | Icon::Critical, "Error");
}

// Every check runs before the first write, so a refused form leaves slot indice untouched; -1
// follows a shown message, 0 means every field was written.
std::int16_t AddForm::update(const std::int16_t& indice) {
  if (title_->text().isEmpty()) return error("Please insert a TITLE for application"), -1;
  if (desc_->text().isEmpty()) return error("Please insert a DESCRIPTION for application"), -1;
  if (file1_->file_name().isEmpty()) return error("Please select a ELF FILE for application"), -1;
  // Text the project file and the install script cannot hold, or that the console would read as
  // the start of an application (a separator's), is refused as typed.
  const std::string title = title_->text().toStdString();
  const std::string description = desc_->text().toStdString();
  if (refuse_unwritable_text(services_.msgbox, "title", title) ||
      refuse_unwritable_text(services_.msgbox, "description", description) ||
      refuse_entry_start(services_.msgbox, title, description))
    return -1;
  // The ELF list's folder splits into the record's full path (its parent) and application folder
  // (its last name); a drive root has no last name.
  const std::string folder = file1_->path().toStdString();
  if (leaf_name(folder).empty())
    return error(
               "Please select an ELF FILE inside an application folder, not in the root of a "
               "drive"),
           -1;
  // Checked before anything is written, so the loop below stores no more than kMaxFiles names.
  if (file2_->selectedItems().size() > kMaxFiles)
    return error("Please select at most 101 files to copy"), -1;
  app_rec& slot = services_.project.rec[indice];
  slot.title.store(title);
  slot.description.store(description);
  slot.fullpath.store(parent_path(folder));
  slot.apppath.store(leaf_name(folder));
  slot.elffile.store(file1_->file_name().toStdString());
  // The icon fields are emptied on every save, so an edit drops any icon the record held.
  slot.iconsys.store("");
  slot.iconfile.store("");
  // n counts selected rows in list order, so names are stored as the list shows them and nfiles
  // equals their number.
  int n = 0;
  for (int row = 0; row < file2_->count(); ++row) {
    if (!file2_->is_selected(row)) continue;
    slot.files[n].store(file2_->text(row).toStdString());
    ++n;
  }
  slot.nfiles = static_cast<std::int16_t>(n);
  return 0;
}

void AddForm::add_clicked() {
  // The count grows only after update succeeded, so a refused form adds no record.
  if (update(services_.project.rec_count) < 0) return;
  ++services_.project.rec_count;
  // The project window reloads its records before the editor closes.
  main_.reload_rec();
  close();
}

void AddForm::save_clicked() {
  const std::int16_t k = static_cast<std::int16_t>(idrecord_->text().toInt());
  if (update(k) < 0) return;
  main_.reload_rec();
  close();
}

// Unload, however the editor closes: the project window comes back where the
// editor was.
void AddForm::closeEvent(QCloseEvent* event) {
  // Runs for ADD, SAVE, CANCEL and the window's own close button alike, since each ends in
  // close().
  main_.move(pos());
  main_.show();
  QWidget::closeEvent(event);
}

}  // namespace corvane::ui
