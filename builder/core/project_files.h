#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The count of a count line when it is one a record file holds with its entries: 0 to 100.
std::optional<int> saved_count(std::string_view line);
// The lines of a project file's text: a line ends at CR or CR LF, and text after the last line
// end is a line of its own.
std::vector<std::string> text_lines(std::string_view text);
// The project file's two lines are far shorter than this; nothing past it is read.
inline constexpr std::size_t kProjectFileLimit = 64 * 1024;

// A save replaces the record file, then the project file `project_file`, whose rename into place
// commits the save. Whether a file is whole as its part of that pair: a record file of exactly 100
// records, or a project file of two lines ended by CR LF whose count a record file holds.
WholeCheck whole_pair_file(FileSystem& fs, const std::string& project_file);
// Finishes a save of the pair that stopped once its new files were whole, or undoes one that
// stopped before; see FileSystem::settle_replacement.
FileStatus settle_project_files(FileSystem& fs, const std::string& project_file);

// Writes the project to the record file `name` + ".dat" and the project file `name`,
// after the user chose `name`. An empty name does nothing. Either both files are written
// or neither is touched, and a save stopped part way leaves the old pair or the new one for
// the loader to settle; a project of more entries than a record file holds is refused, and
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
// applications name is present. A save of `src` that stopped part way is settled first; a
// failure to settle it is reported and leaves the project as it was. A missing file empties
// the project. A record file or project file that is missing, unreadable or damaged is
// reported and leaves the project as it was. Only what the formats hold is read: a longer
// record file as far as its 100 records, a project file as far as 64 KiB. Every way out
// refreshes the list and unloads the loading window.
void opendat(Project& project, const std::string& src, const LoadContext& context);

}  // namespace corvane
