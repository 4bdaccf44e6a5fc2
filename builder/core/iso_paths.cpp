/*
 * Small helpers for paths, folders and progress percentages.
 */
#include <algorithm>
#include <cmath>

#include "core/bas_iso.h"

namespace corvane {

// Gives the one-based position of the last backslash: "a\b" gives 2. A backslash at index 0 is
// never examined, so that case and a name without any backslash both give 1.
int FindLastBackslash(std::string_view name) {
  for (std::size_t position = name.size(); position >= 2; --position)
    if (name[position - 1] == '\\') return static_cast<int>(position);
  return 1;
}

void CreateFolder(FileSystem& fs, std::string_view path) { (void)fs.create_folder(path); }

bool FolderExists(const FileSystem& fs, std::string_view path) { return fs.folder_exists(path).yes(); }

// A total of zero or below counts as done. The share is clamped to the range 0 to 100, and 1 of 8
// gives 12.5, which rounds to 12.
int progress_percent(std::int64_t done, std::int64_t total) {
  if (total <= 0) return 100;
  const double share = static_cast<double>(done) / static_cast<double>(total) * 100.0;
  // The default rounding mode takes halves to the even neighbour.
  return static_cast<int>(std::nearbyint(std::clamp(share, 0.0, 100.0)));
}

}  // namespace corvane
