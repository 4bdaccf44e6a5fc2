#pragma once

#include <string_view>

#include "platform/file_error.h"
#include "platform/message_box.h"
#include "platform/process_starter.h"

namespace corvane {

// The messages with which a build ends, each a critical box titled "CORVANE 1.0".

// The program folder, which holds the tool folder and receives the disc image, is on no
// drive, so the build has nowhere to work.
void show_program_folder_unreachable(MsgBox& messages);
// The drive chosen for the pen has no reachable root folder.
void show_drive_not_ready(MsgBox& messages, std::string_view drive);
// A build component is missing from the tool folder or could not be copied.
void show_component_message(MsgBox& messages);
// A folder or file of the medium could not be created.
void show_create_failure(MsgBox& messages, std::string_view kind, std::string_view path, const FileError& error);
// A file of the medium could not be written.
void show_write_failure(MsgBox& messages, std::string_view path, const FileError& error);
// A name in the project is not one plain file or folder name, or the medium cannot carry it back;
// `why`, when given, says why on a line of its own.
void show_name_failure(MsgBox& messages, std::string_view name, std::string_view why = {});
// A path of the install script is longer than the console reads whole.
void show_path_failure(MsgBox& messages, std::string_view path);
// The image tool could not be started, failed or wrote no image; the box gives the first line
// the tool wrote to its error output, when it wrote one.
void show_tool_failure(MsgBox& messages, std::string_view image, const ProcessEnd& end);

}  // namespace corvane
