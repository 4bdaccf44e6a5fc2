// The common dialogs on Qt: the file dialog on the builder's drives for open
// and save, QColorDialog, QFontDialog, QPrintDialog, and help files opened in
// the host's viewer. Windows-form paths pass through the drive map.
#pragma once

#include <QPrinter>
#include <memory>

#include "core/common_dialog_backend.h"

namespace corvane {
class DriveMap;
class FileSystem;
class MsgBox;
}  // namespace corvane

namespace corvane::ui {

class QtCommonDialog : public CommonDialogBackend {
 public:
  // The file dialog says through `msgbox` why it refuses a name.
  QtCommonDialog(const DriveMap& drives, const FileSystem& files, MsgBox& msgbox);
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
  // The folder a file dialog opens in: that of the name it is given, else its
  // initial folder, else the last folder a file was chosen in, else the root of
  // the first ready drive.
  QString start_folder(const OpenFileRecord& record) const;

  const DriveMap& drives_;
  const FileSystem& files_;
  MsgBox& msgbox_;
  QString last_folder_;
  std::unique_ptr<QPrinter> printer_;  // the program's current printer
  std::int32_t extended_error_ = 0;
};

}  // namespace corvane::ui
