#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/app_rec.h"
#include "core/project.h"
#include "platform/expected.h"
#include "platform/file_system.h"

namespace corvane {

inline constexpr std::string_view kInstallScriptName = "INSTALL.DAT";
// What ends a value of the script for its reader: a line break (CR or LF) or a zero byte.
inline constexpr std::string_view kScriptValueEnds("\r\n\0", 3);
// The most characters of a path value that the console's reader takes whole; it reads the rest
// of a longer one as script text.
inline constexpr std::size_t kMaxScriptPath = 255;

// A title or description as its script line holds it: up to the first byte that ends a value. The
// console shows no more of it, and a later line would be read as script text.
std::string script_value(std::string_view text);

// The two comment lines that start every script, each with its CR LF.
std::string script_head();
// A separator's two lines.
std::string separator_lines(const app_rec& entry);
// An application's _TITLE, _DESCRIPTION and _ELF lines.
std::string application_head_lines(const app_rec& entry);
// The _CPY line of file to copy k.
std::string copy_line(const app_rec& entry, int k);

// Medium-relative paths of an application: folder, "\" and file name, upper-cased.
std::string medium_start_path(const app_rec& entry);
std::string medium_copy_path(const app_rec& entry, int k);

// The text of a script as the build collects it, starting with the two comment lines.
class ScriptText {
 public:
  // A separator's lines, or an application's first three lines.
  void add_entry(const app_rec& entry);
  void add_copy(const app_rec& entry, int k) { text_ += copy_line(entry, k); }

  const std::string& text() const { return text_; }
  // The text with the empty last line.
  std::string finished() const { return text_ + "\r\n"; }

 private:
  std::string text_ = script_head();
};

// The install script of a build, written in three steps: `open` creates the empty file
// in the medium root, replacing one there; the build adds each entry's lines as it copies
// the entry's files; `write` stores the text in the 8-bit code page, ending with the empty
// last line, and closes the file. A script that is never written stays an empty file.
class InstallScript {
 public:
  static Expected<InstallScript> open(FileSystem& fs, std::string_view medium_root);

  void add_entry(const app_rec& entry) { text_.add_entry(entry); }
  void add_copy(const app_rec& entry, int k) { text_.add_copy(entry, k); }
  FileStatus write();

  const std::string& text() const { return text_.text(); }

 private:
  explicit InstallScript(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}

  std::unique_ptr<OutputFile> file_;
  ScriptText text_;
};

// The whole script text of a project, entries 0 to rec_count - 1, as `write` stores it
// (before the conversion to the code page).
std::string install_script_text(const Project& project);

}  // namespace corvane
