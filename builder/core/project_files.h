#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/entry_list.h"
#include "core/project.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace corvane {

// The count line of a project file: a blank or a minus sign, then the digits.
std::string count_text(int count);
// The number at the start of a count line, blanks ignored and rounded to a whole number
// with halves going to the even neighbour; nothing when the line holds no number or
// anything after it.
std::optional<int> parse_count(std::string_view line);

// Writes the project to the record file `name` + ".dat" and the project file `name`,
// after the user chose `name`. An empty name does nothing. Either both files are written
// or neither is touched; a project of more entries than a record file holds is refused, and
// so is a file name or a name of the project's applications without a Windows-1252 form.
// Returns whether the files were written.
bool save_project(const Project& project, std::string_view name, FileSystem& fs, MsgBox& messages);

// The loading window `Form1`.
class LoadingWindow {
 public:
  virtual ~LoadingWindow() = default;
  // Shows the window without waiting and lets pending window events run once.
  virtual void show() = 0;
  virtual void unload() = 0;
};

// What the loader works with besides the project.
struct LoadContext {
  FileSystem& fs;
  MsgBox& messages;
  EntryList& list;
  EntryCommands& commands;
  LoadingWindow& form1;
};

// Loads the project whose project file is `src`, then checks that every file its
// applications name is present. A missing file empties the project. A record file or
// project file that is missing, unreadable or damaged is reported and leaves the project
// as it was. Only what the formats hold is read: a longer record file as far as its 100
// records, a project file as far as 64 KiB. Every way out refreshes the list and unloads the
// loading window.
void opendat(Project& project, const std::string& src, const LoadContext& context);

}  // namespace corvane
