// A builder with temporary drives c:, e: [PEN] and a drive f: that is not
// ready, a file system that fails on request, scripted message boxes and
// dialogs, and the project window open.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/bas_iso.h"
#include "core/project.h"
#include "core/scripted_common_dialog.h"
#include "platform/browser.h"
#include "platform/scripted_image_reader.h"
#include "platform/scripted_message_box.h"
#include "probe_file_system.h"
#include "temp_drive.h"
#include "ui/main_form.h"
#include "ui/services.h"

namespace corvane::ui {

class AddForm;

class RecordingBrowser : public Browser {
 public:
  bool open(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// A build as the project window started it.
struct StartedBuild {
  std::int16_t make_mode;
  std::string pen_drive;
};

class BuilderFixture : public ::testing::Test {
 protected:
  BuilderFixture();
  ~BuilderFixture() override;

  // Writes the files of an application folder (Windows form) with small contents.
  void put_files(const std::string& folder, std::initializer_list<const char*> names);
  // Appends an entry straight into the table and refreshes the list.
  void add_entry(const std::string& title, const std::string& folder, const std::string& elf,
                 std::initializer_list<const char*> copies = {});

  QPushButton* button(QWidget* form, const char* name);
  void click(QWidget* form, const char* name) { button(form, name)->click(); }
  void select_row(int row);
  // The editor the project window opened, or null.
  AddForm* editor();
  // Renders the window's client area under a plain title bar that shows its
  // caption (offscreen windows have no frame of their own) to <name>.png in the
  // build folder's renders.
  static void save(QWidget& window, const char* name);
  // Runs `act` on the modal window once it is up.
  static void when_modal(std::function<void(QWidget*)> act);
  // Types a name into the file dialog once it is up and presses its OK; a dialog that
  // refuses the name is then cancelled.
  static void type_in_file_dialog(const QString& name);

  const Message& last_message() const { return msgbox.shown().back(); }
  // The one message shown since the last clear, checked for its style and title.
  void expect_only_message(const std::string& text, MessageStyle style, const std::string& title);

  testing::TempDrives temp;
  DriveMap drives;
  testing::ProbeFileSystem files;  // fails on request
  ScriptedMessageBox msgbox;
  ScriptedCommonDialog dialogs;
  RecordingBrowser browser;
  Project project;
  std::vector<StartedBuild> builds;
  // The pen from a disc image through a scripted image reader.
  ScriptedImageReader image_reader;
  basISO image_module{image_reader, files, msgbox, [] { QCoreApplication::processEvents(); }};
  Services services;
  std::unique_ptr<MainForm> main;
};

}  // namespace corvane::ui
