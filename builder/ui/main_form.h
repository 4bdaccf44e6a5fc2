// main, the project window: the project's entries with the selected one's
// details, and the commands that add, edit, remove, move, save and open
// entries and start the three ways of making a medium.
#pragma once

#include <QWidget>
#include <memory>

#include "core/entry_list.h"
#include "ui/entry_list_box.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane {
class clsCommonDialog;
}

namespace corvane::ui {

struct Services;

class MainForm : public QWidget, public EntryCommands {
  Q_OBJECT

 public:
  explicit MainForm(Services& services);
  ~MainForm() override;

  void reload_rec();
  void set_enabled(EntryCommand command, bool enabled) override;

  clsCommonDialog& dlg() { return *dlg_; }
  QLabel& separator() { return *separator_; }
  QListWidget& list1() { return *list1_; }
  EntryListBox& entries() { return *entries_; }

 signals:
  // The project window was closed: the builder ends.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_command_frame();
  void build_list_frame();
  void build_details();

  void add_clicked();
  void edit_clicked();
  void edit_separator(int index);
  void remove_clicked();
  void up_clicked();
  void down_clicked();
  void show_entry(int index);
  void make_bin_clicked();
  void make_pen_clicked();
  void homebrew_pen_clicked();
  void about_clicked();
  void save_clicked();
  void open_clicked();
  void run_build();
  void selection_error(const char* text);

  Services& services_;
  std::unique_ptr<clsCommonDialog> dlg_;
  QListWidget* list1_ = nullptr;
  std::unique_ptr<EntryListBox> entries_;
  QListWidget* list2_ = nullptr;
  QLabel* separator_ = nullptr;
  QPushButton* command4_ = nullptr;
  QPushButton* command5_ = nullptr;
  QPushButton* command6_ = nullptr;
  QPushButton* command8_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* fullpath_ = nullptr;
  QLabel* apppath_ = nullptr;
  QLabel* description_ = nullptr;
  QLabel* elffile_ = nullptr;
  bool centred_ = false;
};

}  // namespace corvane::ui
