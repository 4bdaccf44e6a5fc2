// corvane-pc: opens the project window with an empty project.
#include <QApplication>
#include <filesystem>
#include <system_error>

#include "core/bas_iso.h"
#include "core/medium_build.h"
#include "core/project.h"
#include "platform/drives.h"
#include "platform/host_file_system.h"
#include "platform/host_process_starter.h"
#include "platform/library.h"
#include "platform/plugin_image_reader.h"
#include "ui/desktop_browser.h"
#include "ui/main_form.h"
#include "ui/progress_form.h"
#include "ui/qt_common_dialog.h"
#include "ui/qt_message_box.h"
#include "ui/services.h"
#include "ui/vb_layout.h"

namespace {

// The builder's current folder in Windows form: the process's own when a
// drive holds it, else the first drive's root.
std::string current_folder(const corvane::DriveMap& drives) {
  std::error_code error;
  const auto here = std::filesystem::current_path(error);
  if (!error)
    if (auto windows = drives.to_windows(here)) return *windows;
  if (drives.drives().empty()) return "C:\\";
  return std::string{drives.drives().front().letter, ':', '\\'};
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setFont(corvane::ui::ms_sans_serif(8.25));
  // The program's own folder, which holds the build's components and receives the disc
  // image, is always on a drive.
  const std::filesystem::path program_dir = QCoreApplication::applicationDirPath().toStdString();
  corvane::HostFileSystem files(corvane::DriveMap::from_environment().reaching(program_dir));
  corvane::ui::QtMessageBox msgbox;
  corvane::ui::QtCommonDialog dialogs(files.drives(), files, msgbox);
  corvane::ui::DesktopBrowser browser;
  corvane::Project project;
  corvane::ui::Services services{
      project, files, files.drives(), msgbox, dialogs, browser, current_folder(files.drives()),
      nullptr};
  corvane::HostProcessStarter processes(files.drives());
  const corvane::BuildPaths paths{files.drives().folder_path(program_dir)};
  services.run_build = [&](QWidget* owner) {
    corvane::ui::ProgressForm build_window(project, files, msgbox, processes, paths, owner);
    build_window.exec();
  };
  // The image reader is loaded from beside this program at its first use.
  corvane::HostLibraryLoader libraries = corvane::HostLibraryLoader::beside_program();
  corvane::PluginImageReader image_reader(libraries, files.drives());
  corvane::basISO image_module(image_reader, files, msgbox, [] { QCoreApplication::processEvents(); });
  services.image_module = &image_module;
  corvane::ui::MainForm window(services);
  // The builder ends when its project window closes, and only then: the last
  // box shown while that window hides for a build does not end it.
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(&window, &corvane::ui::MainForm::closed, &app, &QApplication::quit);
  window.show();
  return app.exec();
}
