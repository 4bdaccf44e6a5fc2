#pragma once

#include <string>

#include "core/build_window.h"
#include "core/project.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/process_starter.h"

namespace corvane {

// What a build works with besides the project.
struct BuildContext {
  FileSystem& fs;
  MsgBox& messages;
  ProcessStarter& processes;
  BuildWindow& window;
};

// The folders and files of a build, from the program folder: the folder that holds the
// builder program, in Windows form, without a trailing "\".
struct BuildPaths {
  std::string program;

  std::string tool() const { return program + "\\tool"; }
  std::string staging() const { return program + "\\tmpdir"; }
  std::string image() const { return program + "\\corvane.bin"; }
  std::string cue_sheet() const { return program + "\\corvane.cue"; }
  // The image tool is started from the tool folder: the staging folder holds the same bytes,
  // but a copy made by the build may lack the permission to run on the host.
  std::string disc_tool() const { return tool() + "\\cd-tool"; }
};

// Runs the build that `make_mode` names, from start to clean-up: a disc image staged in the
// staging folder and made by the image tool, or a USB pen filled in the root of
// `pen_drive`. Every failure shows its message and ends the build; every way out deletes
// the staging folder. A project holding a name without a Windows-1252 form is refused by
// name first, and so is one with a separator that holds "_TITLE", one with a name or path that
// would not come back to the console as the install script names it (medium_names.h), and one
// that would put two different things at one path of the medium;
// nothing is touched then. The project is only read.
void run_build(const Project& project, const BuildPaths& paths, const BuildContext& context);

}  // namespace corvane
