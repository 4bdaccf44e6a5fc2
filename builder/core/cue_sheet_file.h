#pragma once

#include <string>

#include "platform/file_system.h"

namespace corvane {

// Writes the CUE sheet at `path` in place of the one there: a new file, then a rename, so that a
// failure or a stop at any point leaves the old sheet or the new one whole. A replacement that
// stopped part way is settled first.
FileStatus replace_cue_sheet(FileSystem& fs, const std::string& path);

// Settles a replacement of the CUE sheet at `path` that stopped part way: a whole new copy takes
// the sheet's place, one cut short is removed.
FileStatus settle_cue_sheet(FileSystem& fs, const std::string& path);

}  // namespace corvane
