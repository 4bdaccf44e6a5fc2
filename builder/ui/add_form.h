// add, the application editor: the user picks the application folder, its
// start file and the files to copy, types a title and a description, and the
// editor writes them into one slot of the project table.
#pragma once

#include <QWidget>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::ui {

class DescriptionBox;
class DriveList;
class FileList;
class FolderList;
class MainForm;
struct Services;

class AddForm : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { Adding, Editing };

  AddForm(Services& services, MainForm& main);

  // Adding: ADD enabled and SAVE disabled; editing: the other way round.
  void set_mode(Mode mode);
  // Presets the boxes and lists from entry `index` for editing.
  void open_entry(int index);

  // Fills slot `indice` from the boxes and lists: 0 when filled, -1 when a
  // check failed (after its message) and the slot was left as it was.
  std::int16_t update(const std::int16_t& indice);

  QLineEdit& title() { return *title_; }
  DescriptionBox& desc() { return *desc_; }
  DriveList& drive1() { return *drive1_; }
  FolderList& dir1() { return *dir1_; }
  FileList& file1() { return *file1_; }
  FileList& file2() { return *file2_; }
  QLabel& idrecord() { return *idrecord_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_text_frames();
  void build_source_frames();
  void build_buttons();
  void drive_changed();
  void folder_changed();
  void add_clicked();
  void save_clicked();
  void error(const char* text);

  Services& services_;
  MainForm& main_;
  QLineEdit* title_ = nullptr;
  DescriptionBox* desc_ = nullptr;
  DriveList* drive1_ = nullptr;
  FolderList* dir1_ = nullptr;
  FileList* file1_ = nullptr;
  FileList* file2_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QLabel* idrecord_ = nullptr;
};

}  // namespace corvane::ui
