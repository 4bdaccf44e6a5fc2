#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_text.h"

namespace corvane {

inline constexpr int kMaxFiles = 101;  // positions 0 to 100 of `files`

// One project entry: an application, or a separator when its title begins with "|SEP|".
struct app_rec {
  FixedText<40> title;
  FixedText<200> description;
  FixedText<256> fullpath;  // the folder holding the application folder, ending with "\"
  FixedText<256> apppath;   // the application folder's name
  FixedText<256> elffile;   // the start file inside the application folder
  FixedText<256> iconsys;
  FixedText<256> iconfile;
  std::array<FixedText<256>, kMaxFiles> files;  // files to copy; positions from nfiles on are never read
  std::int16_t nfiles = 0;

  bool operator==(const app_rec&) const = default;
};

// Copies an entry the way the project list does: every field, but of `files` only the
// positions in use; the other positions of the target stay as they were.
void copy_entry(const app_rec& from, app_rec& to);

// The number of `files` positions in use, held within 0 to 101 whatever `nfiles` says.
int file_count(const app_rec& entry);

inline constexpr std::string_view kSeparatorMark = "|SEP|";

// Whether an entry, or a title, is a separator's: the title begins with "|SEP|".
bool is_separator(const app_rec& entry);
bool is_separator_title(std::string_view title);
// The title the project window stores for a separator: "|SEP| " and the text.
std::string separator_title(std::string_view text);

// Paths of an application entry, from the trimmed fields.
std::string application_folder(const app_rec& entry);  // fullpath + apppath
std::string start_file_path(const app_rec& entry);     // application folder + "\" + elffile
std::string copy_file_path(const app_rec& entry, int k);

}  // namespace corvane
