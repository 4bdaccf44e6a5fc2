// corvane-pc: opens the project window with an empty project.
#include <QApplication>
#include <filesystem>
#include <system_error>

#include "core/project.h"
#include "platform/drives.h"
#include "platform/host_file_system.h"
#include "ui/desktop_browser.h"
#include "ui/main_form.h"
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
  corvane::HostFileSystem files(corvane::DriveMap::from_environment());
  corvane::ui::QtMessageBox msgbox;
  corvane::ui::QtCommonDialog dialogs(files.drives());
  corvane::ui::DesktopBrowser browser;
  corvane::Project project;
  corvane::ui::Services services{
      project, files, files.drives(), msgbox, dialogs, browser, current_folder(files.drives()),
      nullptr};
  // The build window is not part of this version: say so instead of building.
  services.run_build = [&msgbox](QWidget*) {
    msgbox.show("Making install media is not available in this version: nothing was built.",
                corvane::Buttons::Ok | corvane::Icon::Information);
  };
  corvane::ui::MainForm window(services);
  // The builder ends when its project window closes, and only then: the last
  // box shown while that window hides for a build does not end it.
  app.setQuitOnLastWindowClosed(false);
  QObject::connect(&window, &corvane::ui::MainForm::closed, &app, &QApplication::quit);
  window.show();
  return app.exec();
}
