/*
 * Builds the fixed-size build window and, the first time it is shown, runs the build of the
 * medium, which reports back through the BuildWindow setters here. showEvent starts the build with
 * a zero-delay timer. run runs the build inside hold_open_while and then accepts the dialog, which
 * ends its exec. The setters only write to their controls. repaint and pump_events let the build,
 * which runs on this thread, refresh the window and handle events between its steps.
 */
#include "ui/progress_form.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include "builder_art.h"
#include "ui/background.h"
#include "ui/vb_layout.h"

namespace corvane::ui {

namespace {

// Client size in twips, which twips_size turns into pixels; build_lists also uses the height to
// place its controls below the visible area.
constexpr int kClientWidth = 7650;
constexpr int kClientHeight = 4005;

// A value line stays on one line, so a long path does not wrap inside its fixed-height row.
QLabel* make_value(QWidget* parent, const char* name, const QString& text, QRect place) {
  QLabel* label = make_label(parent, name, text, place);
  label->setWordWrap(false);
  return label;
}

}  // namespace

ProgressForm::ProgressForm(const Project& project, FileSystem& files, MsgBox& messages,
                           ProcessStarter& processes, BuildPaths paths, QWidget* parent)
    : HeldDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      project_(project),
      context_{files, messages, processes, *this},
      paths_(std::move(paths)) {
  set_up_form(this, "progress", builder_caption(50), twips_size(kClientWidth, kClientHeight));
  add_background(this, art::kBackground);
  build_frame();
  info_ = make_label(this, "info", QStringLiteral("MAKING DIRECTORY STRUCTURE"),
                     twips_rect(120, 3480, 7410, 375), true);
  info_->setFont(ms_sans_serif(9.75, true));
  info_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  build_lists();
}

void ProgressForm::build_frame() {
  QGroupBox* frame = make_frame(this, "Frame1", QStringLiteral("PROCESS FILES"),
                                twips_rect(240, 1080, 7170, 2160));
  progress_bar1_ = make_progress_bar(frame, "ProgressBar1", twips_rect(240, 360, 6690, 375));
  make_label(frame, "Label5", QStringLiteral("Temp Dir"), twips_rect(240, 900, 1500, 195), true);
  tempdir_ = make_value(frame, "tempdir", QStringLiteral("Temp Dir"), twips_rect(240, 1125, 6690, 255));
  make_label(frame, "Label1", QStringLiteral("Current File"), twips_rect(240, 1485, 1500, 195), true);
  currentfile_ = make_value(frame, "currentfile", QString(), twips_rect(240, 1710, 6690, 255));
}

// The sorted disc file list and the box showing its line last clicked lie below the client
// area, out of sight.
void ProgressForm::build_lists() {
  list1_ = new QListWidget(this);
  list1_->setObjectName(QStringLiteral("List1"));
  list1_->setGeometry(twips_rect(120, kClientHeight + 120, 3600, 1200));
  // This constructor also sets the initial text, so the box reads "Text2" until a line of List1 is
  // clicked.
  text2_ = new QPlainTextEdit(QStringLiteral("Text2"), this);
  text2_->setObjectName(QStringLiteral("Text2"));
  text2_->setGeometry(twips_rect(3840, kClientHeight + 120, 3600, 1200));
  // Clicking a line of the file list copies that line into Text2.
  connect(list1_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { text2_->setPlainText(item->text()); });
}

void ProgressForm::set_tempdir(const std::string& text) { tempdir_->setText(QString::fromStdString(text)); }

void ProgressForm::set_currentfile(const std::string& text) {
  currentfile_->setText(QString::fromStdString(text));
}

void ProgressForm::set_info(const std::string& text) { info_->setText(QString::fromStdString(text)); }

void ProgressForm::set_progress(int percent) { progress_bar1_->setValue(percent); }

void ProgressForm::set_file_list(const std::vector<std::string>& lines) {
  // Cleared first, so each call replaces the list rather than adding to it.
  list1_->clear();
  for (const std::string& line : lines) list1_->addItem(QString::fromStdString(line));
}

void ProgressForm::repaint() { QWidget::repaint(); }

void ProgressForm::pump_events() { QCoreApplication::processEvents(); }

void ProgressForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent comes again each time the window is shown anew; started_ keeps the build to a single
  // run.
  if (started_) return;
  started_ = true;
  // Centres the window on the screen it is on; with no screen it keeps its place.
  if (const QScreen* host = screen()) move(host->availableGeometry().center() - rect().center());
  // Deferred so that showEvent returns and the window appears before the build, which blocks until
  // it ends, takes over the thread.
  QTimer::singleShot(0, this, &ProgressForm::run);
}

void ProgressForm::run() {
  // The window refreshes during the build only when the build calls repaint or pump_events.
  hold_open_while([this] { run_build(project_, paths_, context_); });
  accept();
}

}  // namespace corvane::ui
