// The common dialogs on Qt: QFileDialog for open and save, QColorDialog,
// QFontDialog, QPrintDialog, and help files opened in the host's viewer.
// Windows-form paths pass through the drive map.
#pragma once

#include <QPrinter>
#include <memory>

#include "core/common_dialog_backend.h"

namespace corvane {
class DriveMap;
}

namespace corvane::ui {

class QtCommonDialog : public CommonDialogBackend {
 public:
  explicit QtCommonDialog(const DriveMap& drives);
  ~QtCommonDialog() override;

  bool getOpenFileName(OpenFileRecord& record) override;
  bool getSaveFileName(OpenFileRecord& record) override;
  bool chooseColor(ChooseColorRecord& record) override;
  bool chooseFont(ChooseFontRecord& record) override;
  bool winHelp(std::uintptr_t owner, const std::string& helpFile, std::int32_t command,
               std::int32_t data) override;
  bool printDlg(PrintDialogRecord& record) override;
  std::int32_t extendedError() override { return extended_error_; }

 private:
  bool file_dialog(OpenFileRecord& record, bool save);

  const DriveMap& drives_;
  std::unique_ptr<QPrinter> printer_;  // the program's current printer
  std::int32_t extended_error_ = 0;
};

}  // namespace corvane::ui
