#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/build_window.h"
#include "core/medium_build.h"
#include "platform/scripted_message_box.h"
#include "platform/scripted_process_starter.h"
#include "probe_file_system.h"
#include "temp_drive.h"

namespace corvane::testing {

// A build window that records what the build shows: the texts it sets and its repaints in
// order, the progress values, the event pumps and the file list.
class RecordingBuildWindow : public BuildWindow {
 public:
  void set_tempdir(const std::string& text) override { events.push_back("tempdir " + text); }
  void set_currentfile(const std::string& text) override { events.push_back("currentfile " + text); }
  void set_info(const std::string& text) override { events.push_back("info " + text); }
  void set_progress(int percent) override { progress.push_back(percent); }
  void set_file_list(const std::vector<std::string>& lines) override {
    file_list = lines;
    events.push_back("list " + std::to_string(lines.size()));
  }
  void repaint() override { events.push_back("repaint"); }
  void pump_events() override { ++pumps; }

  std::vector<std::string> events;
  std::vector<int> progress;
  std::vector<std::string> file_list;
  int pumps = 0;
};

// Files of a folder tree by path relative to its root, "/" between names; a folder maps to
// "<folder>".
using Tree = std::map<std::string, std::string>;
Tree read_tree(const std::filesystem::path& root);

// A builder in C:\CORVANE with its tool folder, the sources of a small project under
// C:\HOMEBREW and C:\EXTRA, and a pen as drive e:.
class BuildFixture : public ::testing::Test {
 protected:
  BuildFixture();

  // Two applications sharing the folder Snake from different sources, with a separator
  // between them.
  static Project small_project();
  // The application folders and INSTALL.DAT that the small project puts on a medium.
  Tree application_files() const;
  static std::string small_install_script();

  void build(const Project& project);
  void build() { build(small_project()); }
  // The small project onto a disc, or onto the pen e:.
  void build(MakeMode mode) {
    Project project = small_project();
    project.make_mode = mode;
    project.pen_drive = "e:";
    build(project);
  }
  // The texts of the boxes shown, in order.
  std::vector<std::string> message_texts() const;
  // Every file and folder of drives c: and e:, under "c/" and "e/".
  Tree both_drives() const;

  TempDrives drives;
  ProbeFileSystem fs{drives.drives()};
  ScriptedMessageBox messages;
  ScriptedProcessStarter processes;
  RecordingBuildWindow window;
  BuildPaths paths{"C:\\CORVANE"};
  Tree tool;                                   // tool folder file name -> bytes
  std::map<std::string, std::string> sources;  // Windows-form source path -> bytes
};

std::string pattern(std::size_t size, int seed);

}  // namespace corvane::testing
