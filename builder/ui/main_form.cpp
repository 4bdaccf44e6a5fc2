/*
 * Builds the main window and handles its commands over the shared project in Services. List1
 * mirrors project.rec through EntryListBox, and selecting a row fills the detail labels and List2
 * from the matching record. Each edit of the list (remove, up, down) is followed by reorder with
 * the list and the project. ADD and EDIT hide this window and hand over to an AddForm. MAKE PEN,
 * ABOUT and the homebrew pen open modal dialogs, and the builds run through Services::run_build
 * with the window hidden. The hidden separator label carries text between this window, frmsep and
 * the separator prompt.
 */
#include "ui/main_form.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "builder_art.h"
#include "core/cls_common_dialog.h"
#include "core/project.h"
#include "core/project_files.h"
#include "platform/message_box.h"
#include "ui/add_form.h"
#include "ui/background.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form5.h"
#include "ui/frmsep.h"
#include "ui/separator_prompt.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {

// Every command button has the same 1095×255-twip size, so only its position varies.
QRect button_at(int left, int top) { return twips_rect(left, top, 1095, 255); }

// Detail fields are sunken panels that are filled by show_entry and cleared when nothing is
// selected.
QLabel* make_display(QWidget* parent, const char* name, QRect place) {
  QLabel* label = make_label(parent, name, QString(), place);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return label;
}

}  // namespace

MainForm::MainForm(Services& services) : services_(services) {
  // The main window's size is given in pixels, not twips.
  set_up_form(this, "main", builder_caption(50), QSize(512, 448));
  setWindowIcon(QIcon(QString::fromLatin1(art::kIcon)));
  add_background(this, art::kBackground);
  // One common dialog serves both OPEN and SAVE, so flags that one of them leaves set carry over
  // to the other.
  dlg_ = std::make_unique<clsCommonDialog>(services.dialogs);
  build_command_frame();
  build_list_frame();
  build_details();
}

// The list empties as it goes: its details must not follow a window that is half gone.
MainForm::~MainForm() { list1_->disconnect(this); list1_->model()->disconnect(this); }

void MainForm::build_command_frame() {
  QGroupBox* frame = make_frame(this, "Frame1", QStringLiteral("Command for make Install Device"),
                                twips_rect(120, 5160, 7455, 975));
  // Each button is made inside the frame with its tooltip and wired to a member handler. The
  // returned pointer is kept only for buttons that set_enabled must reach later.
  auto button = [frame, this](const char* name, const char* caption, const char* tooltip,
                              QRect place, void (MainForm::*handler)()) {
    QPushButton* b =
        make_button(frame, name, QString::fromLatin1(caption), QString::fromLatin1(tooltip), place);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
  };
  button("Command1", "ADD", "Add application", button_at(120, 240), &MainForm::add_clicked);
  command5_ = button("Command5", "EDIT", "Edit Selected Application", button_at(120, 600),
                     &MainForm::edit_clicked);
  command6_ = button("Command6", "REMOVE", "Remove Selected Application", button_at(1320, 240),
                     &MainForm::remove_clicked);
  button("Command9", "OPEN", "", button_at(2520, 240), &MainForm::open_clicked);
  button("Command11", "SAVE", "", button_at(2520, 600), &MainForm::save_clicked);
  button("Command7", "ABOUT", "Show About Screen", button_at(3720, 240), &MainForm::about_clicked);
  command4_ = button("Command4", "MAKE PEN", "", button_at(4920, 240), &MainForm::make_pen_clicked);
  command8_ = button("Command8", "MAKE BIN", "Make VORPALINE Cd Image", button_at(4920, 600),
                     &MainForm::make_bin_clicked);
  button("Command10", "MAKE HOMEBREW PEN", "", twips_rect(6120, 240, 1095, 615),
         &MainForm::homebrew_pen_clicked);
  // These four buttons act on entries and start disabled; set_enabled switches them later.
  for (QPushButton* entry_command : {command4_, command5_, command6_, command8_})
    entry_command->setEnabled(false);
}

void MainForm::build_list_frame() {
  QGroupBox* frame = make_frame(this, "Frame3", QStringLiteral("Applications List"),
                                twips_rect(120, 1800, 3015, 3255));
  list1_ = new QListWidget(frame);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(twips_rect(120, 240, 2775, 2595));
  list1_->setSelectionMode(QAbstractItemView::SingleSelection);
  list1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Items are padded titles: their blanks run past the edge without an ellipsis.
  list1_->setTextElideMode(Qt::ElideNone);
  // The project code reads and changes List1 through this wrapper.
  entries_ = std::make_unique<EntryListBox>(*list1_);
  // currentRowChanged passes -1 when there is no current row, and show_entry treats that as no
  // selection.
  connect(list1_, &QListWidget::currentRowChanged, this, &MainForm::show_entry);
  // A refilled list has nothing selected, and says nothing of it: the details follow.
  connect(list1_->model(), &QAbstractItemModel::modelReset, this, [this] { show_entry(-1); });
  QPushButton* up =
      make_button(frame, "Command2", QStringLiteral("Up"),
                  QStringLiteral("Move Selected Application UP"), twips_rect(360, 2880, 975, 255));
  QPushButton* down = make_button(frame, "Command3", QStringLiteral("Down"),
                                  QStringLiteral("Move Selected Application DOWN"),
                                  twips_rect(1680, 2880, 975, 255));
  connect(up, &QPushButton::clicked, this, &MainForm::up_clicked);
  connect(down, &QPushButton::clicked, this, &MainForm::down_clicked);
}

void MainForm::build_details() {
  make_label(this, "Label1", QStringLiteral("TITLE"), twips_rect(3240, 1920, 540, 195), true);
  title_ = make_display(this, "title", twips_rect(3240, 2160, 4335, 255));
  make_label(this, "Label7", QStringLiteral("PATH"), twips_rect(3240, 2400, 510, 195), true);
  fullpath_ = make_display(this, "fullpath", twips_rect(3240, 2640, 2535, 255));
  make_label(this, "Label6", QStringLiteral("PATH"), twips_rect(6120, 2400, 510, 195), true);
  apppath_ = make_display(this, "apppath", twips_rect(6120, 2640, 1455, 255));
  make_label(this, "Label2", QStringLiteral("DESCRIPTION"), twips_rect(3240, 2880, 1275, 195),
             true);
  description_ = make_display(this, "description", twips_rect(3240, 3120, 4335, 495));
  make_label(this, "Label3", QStringLiteral("ELF FILE"), twips_rect(3240, 3600, 795, 195), true);
  elffile_ = make_display(this, "elffile", twips_rect(3240, 3840, 4335, 255));
  make_label(this, "Label8", QStringLiteral("FILE TO COPY"), twips_rect(3240, 4200, 1275, 195),
             true);
  list2_ = new QListWidget(this);
  list2_->setObjectName(QStringLiteral("List2"));
  list2_->setGeometry(twips_rect(3240, 4440, 4335, 645));
  list2_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list2_->setTextElideMode(Qt::ElideNone);
  // The separator label is never shown. It holds the separator text for frmsep, the separator
  // prompt and edit_separator.
  separator_ = make_label(this, "separator", QStringLiteral("Separator title"),
                          twips_rect(3600, 240, 1095, 255));
  separator_->setVisible(false);
}

void MainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window is centred only on its first show. Later shows, such as the one after run_build,
  // keep wherever the window was.
  if (centred_) return;
  centred_ = true;
  const QRect screen_area = screen()->geometry();
  // frameGeometry includes the title bar and borders, so the whole window is centred. For example,
  // a 530×480 frame on a 1920×1080 screen goes to (695, 300).
  move(screen_area.left() + (screen_area.width() - frameGeometry().width()) / 2,
       screen_area.top() + (screen_area.height() - frameGeometry().height()) / 2);
}

void MainForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // closed is emitted after the base close handling has run.
  emit closed();
}

void MainForm::reload_rec() { corvane::reload_rec(services_.project, *entries_, *this); }

// Maps each EntryCommand to its button. A value outside the four cases changes nothing.
void MainForm::set_enabled(EntryCommand command, bool enabled) {
  switch (command) {
    case EntryCommand::MakePen:
      command4_->setEnabled(enabled);
      break;
    case EntryCommand::Edit:
      command5_->setEnabled(enabled);
      break;
    case EntryCommand::Remove:
      command6_->setEnabled(enabled);
      break;
    case EntryCommand::MakeBin:
      command8_->setEnabled(enabled);
      break;
  }
}

void MainForm::selection_error(const char* text) {
  services_.msgbox.show(text, Buttons::Ok | Icon::Critical, "Error");
}

void MainForm::add_clicked() {
  // When can_add refuses, no editor is created and the window stays up.
  if (!services_.project.can_add()) {
    selection_error("The project is full: remove an Application before adding another");
    return;
  }
  // Adding hides this window before the editor is built, unlike EDIT below.
  hide();
  auto* editor = new AddForm(services_, *this);
  editor->set_mode(AddForm::Mode::Adding);
  editor->show();
}

void MainForm::edit_clicked() {
  const int i = entries_->selected_index();
  // selected_index returns -1 when nothing is selected.
  if (i == -1) return selection_error("Please select an Application to modify");
  const QString text = list1_->item(i)->text();
  // Rows that begin with kSeparatorMark are separators. They are edited through the prompt instead
  // of AddForm.
  if (text.startsWith(QString::fromUtf8(kSeparatorMark))) return edit_separator(i);
  // The editor's lists are filled while this window is still up, so that a folder that
  // cannot be reached is reported over it.
  auto* editor = new AddForm(services_, *this);
  editor->set_mode(AddForm::Mode::Editing);
  editor->open_entry(i);
  hide();
  editor->show();
}

void MainForm::edit_separator(int index) {
  // The row text from its seventh character on is offered for editing.
  separator_->setText(list1_->item(index)->text().mid(6));
  ask_separator_text(*separator_, services_.msgbox, this);
  // An empty label after the prompt leaves the project and the list unchanged.
  if (separator_->text().isEmpty()) return;
  // The new title is stored in the record, and reload_rec then refills List1 from the project.
  services_.project.rec[index].title.store(separator_title(separator_->text().toStdString()));
  reload_rec();
}

void MainForm::remove_clicked() {
  const int i = entries_->selected_index();
  if (i == -1) return selection_error("Please select an Application to delete");
  Project& project = services_.project;
  const Answer answer =
      services_.msgbox.show("Are you sure to remove " + project.rec[i].title.padded(),
                            Buttons::OkCancel | Icon::None, "Are you sure??");
  if (answer != Answer::Ok) return;
  // The order of these steps matters: the list item goes first, reorder then runs with the list
  // and the project, and only after that does rec_count drop by one and setcontrol run.
  // show_entry(-1) then clears the details, since nothing is selected any more.
  entries_->remove_item(i);
  reorder(project, *entries_);
  --project.rec_count;
  setcontrol(project, *this);
  show_entry(-1);
}

void MainForm::up_clicked() {
  const int i = entries_->selected_index();
  // Row 0 has nothing above it, so it is refused in the same way as no selection.
  if (i == 0 || i == -1) return selection_error("Please select an Application to move up");
  // After the swap, reorder carries the new list order into the project, and the selection follows
  // the moved row.
  entries_->swap_items(i - 1, i);
  reorder(services_.project, *entries_);
  list1_->setCurrentRow(i - 1);
  show_entry(i - 1);
}

void MainForm::down_clicked() {
  const int i = entries_->selected_index();
  // The last entry and no selection are both refused. With 5 entries, only rows 0 to 3 can move
  // down.
  if (!(0 <= i && i < services_.project.rec_count - 1))
    return selection_error("Please select an Application to down");
  entries_->swap_items(i, i + 1);
  reorder(services_.project, *entries_);
  list1_->setCurrentRow(i + 1);
  show_entry(i + 1);
}

void MainForm::show_entry(int index) {
  // List2 is cleared in both branches, so an out-of-range index leaves every detail empty.
  list2_->clear();
  // Checking against entry_count means both -1 and any row past the project's entries clear the
  // details.
  if (index < 0 || index >= entry_count(services_.project)) {
    for (QLabel* detail : {title_, fullpath_, apppath_, description_, elffile_}) detail->clear();
    return;
  }
  const app_rec& entry = services_.project.rec[index];
  title_->setText(QString::fromStdString(entry.title.padded()));
  fullpath_->setText(QString::fromStdString(entry.fullpath.padded()));
  apppath_->setText(QString::fromStdString(entry.apppath.padded()));
  description_->setText(QString::fromStdString(entry.description.padded()));
  elffile_->setText(QString::fromStdString(entry.elffile.padded()));
  // Only the first file_count(entry) names of the record are listed.
  for (int k = 0; k < file_count(entry); ++k)
    list2_->addItem(QString::fromStdString(entry.files[k].padded()));
}

void MainForm::run_build() {
  hide();
  // run_build may be empty. Either way the window is hidden for the build and shown again
  // afterwards.
  if (services_.run_build) services_.run_build(this);
  show();
}

void MainForm::make_bin_clicked() {
  // make_mode is set before the count test, so it stays kMakeDisc even when there is nothing to
  // build.
  services_.project.make_mode = kMakeDisc;
  if (services_.project.rec_count > 0) run_build();
}

void MainForm::make_pen_clicked() {
  // The label is cleared first, so only frmsep's "MAKE" after a confirmed drive lets the build
  // start.
  separator_->clear();
  services_.project.make_mode = kMakePen;
  frmsep confirmation(services_, *separator_, this);
  confirmation.exec();
  if (!separator_->text().isEmpty()) run_build();
}

void MainForm::homebrew_pen_clicked() {
  // exec blocks until the homebrew pen window ends, and the window is destroyed on return.
  Form2 window(services_, this);
  window.exec();
}

void MainForm::about_clicked() {
  Form5 about(services_.browser, services_.msgbox, this);
  about.exec();
}

namespace {
constexpr const char* kProjectFilter = "*.kst (VORPALINE Save)|*.KST";
// Common-dialog flag bits. OPEN requires both, while SAVE removes only kFileMustExist.
constexpr std::int32_t kFileMustExist = 0x1000;
constexpr std::int32_t kPathAndFileMustExist = 0x0800 | kFileMustExist;
}  // namespace

void MainForm::save_clicked() {
  dlg_->CancelError = true;
  dlg_->Filter = kProjectFilter;
  dlg_->DefaultExt = ".kst";
  // SAVE makes new files: the demand for an existing file that an OPEN left does not hold.
  dlg_->Flags &= ~kFileMustExist;
  // If ShowOpen fails or the name comes back empty, SAVE ends with nothing written.
  if (!dlg_->ShowOpen() || dlg_->FileName.empty()) return;
  save_project(services_.project, dlg_->FileName, services_.files, services_.msgbox);
}

void MainForm::open_clicked() {
  dlg_->CancelError = true;
  dlg_->Filter = kProjectFilter;
  // The flags are assigned rather than or-ed in, so OPEN resets whatever SAVE left.
  dlg_->Flags = kPathAndFileMustExist;
  if (!dlg_->ShowOpen() || dlg_->FileName.empty()) return;
  // Form1 stands while opendat loads the chosen project file. As a local, it is destroyed when
  // open_clicked returns.
  Form1 loading(services_, *this);
  loading.opendat(dlg_->FileName);
}

}  // namespace corvane::ui
