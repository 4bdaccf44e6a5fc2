#include "core/partial_images.h"

#include <algorithm>
#include <string_view>

#include "core/paths.h"

namespace corvane {

namespace {

// The length of the random part the tool's temporary names end in.
constexpr std::size_t kRandomLength = 6;

// The random part is made of ASCII letters and digits.
bool is_random_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_partial_image_name(std::string_view name, const std::string& prefix) {
  return name.size() == prefix.size() + kRandomLength && name.starts_with(prefix) &&
         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), is_random_character);
}

}  // namespace

void remove_partial_images(FileSystem& fs, const BuildPaths& paths) {
  const EntryPath folder = EntryPath::of(paths.program);
  const auto listing = fs.list_folder_at(folder);
  if (!listing) return;
  const std::string prefix = "." + leaf_name(paths.image()) + ".";
  for (const FolderEntry& entry : *listing) {
    if (entry.regular && is_partial_image_name(entry.name, prefix)) fs.delete_file_at(folder.below(entry.name));
  }
}

}  // namespace corvane
