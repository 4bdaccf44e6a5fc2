// What the builder's windows share: the project, the host services they reach
// through builder/platform, and the builder's current folder.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace corvane {
class Browser;
class CommonDialogBackend;
class DriveMap;
class FileSystem;
class MsgBox;
struct Project;
class basISO;
}  // namespace corvane

namespace corvane::ui {

struct Services {
  Project& project;
  FileSystem& files;
  const DriveMap& drives;
  MsgBox& msgbox;
  CommonDialogBackend& dialogs;
  Browser& browser;
  // The builder's current folder in Windows form (such as C:\HOMEBREW); the
  // drive lists start on its drive and the folder list in it.
  std::string current_folder;
  // Runs the build window modally for the build that make_mode names. The
  // project window hides itself around the call.
  std::function<void(QWidget* owner)> run_build;
  // The pen-from-image module with the image reader, kept for the builder's
  // whole run; the pen-from-image window unpacks through it.
  basISO* image_module = nullptr;
};

}  // namespace corvane::ui
