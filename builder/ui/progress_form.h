// progress, the build window: runs the whole build of an install medium the first
// time it is shown, showing the stage, the medium root, the file being copied and
// its progress, and closes itself when the build has ended.
#pragma once

#include "core/build_window.h"
#include "core/medium_build.h"
#include "ui/held_dialog.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;

namespace corvane::ui {

// There is no cancel: neither Escape nor the close box ends a running build.
class ProgressForm : public HeldDialog, public BuildWindow {
  Q_OBJECT

 public:
  // The build reads `project` and reaches the host through the three services.
  ProgressForm(const Project& project, FileSystem& files, MsgBox& messages, ProcessStarter& processes,
               BuildPaths paths, QWidget* parent = nullptr);

  void set_tempdir(const std::string& text) override;
  void set_currentfile(const std::string& text) override;
  void set_info(const std::string& text) override;
  void set_progress(int percent) override;
  void set_file_list(const std::vector<std::string>& lines) override;
  void repaint() override;
  void pump_events() override;

 protected:
  // Form_Activate: the first showing starts the build.
  void showEvent(QShowEvent* event) override;

 private:
  void build_frame();
  void build_lists();
  void run();

  const Project& project_;
  BuildContext context_;
  BuildPaths paths_;
  bool started_ = false;
  QProgressBar* progress_bar1_ = nullptr;
  QLabel* tempdir_ = nullptr;
  QLabel* currentfile_ = nullptr;
  QLabel* info_ = nullptr;
  QListWidget* list1_ = nullptr;
  QPlainTextEdit* text2_ = nullptr;
};

}  // namespace corvane::ui
