#include "core/makedir.h"

#include <algorithm>
#include <optional>

#include "core/paths.h"
#include "core/text.h"

namespace corvane {

namespace {

void report(MsgBox& messages, const FileError& error, const std::string& path) {
  messages.show(error.description, Buttons::Ok | Icon::Exclamation,
                "Error " + std::to_string(error.number) + " in VbDelTree. Unable to del dir: " + path);
}

// The first entry that a listing of folders and normal files shows; nothing when the
// folder holds no such entry or cannot be listed.
std::optional<FolderEntry> first_visible(FileSystem& fs, const EntryPath& folder) {
  const auto listing = fs.list_folder_at(folder);
  if (!listing) return std::nullopt;
  for (const FolderEntry& entry : *listing) {
    if (!entry.hidden) return entry;
  }
  return std::nullopt;
}

void delete_files(FileSystem& fs, MsgBox& messages, const EntryPath& folder,
                  const std::vector<FolderEntry>& listing) {
  for (const FolderEntry& entry : listing) {
    if (entry.folder || entry.hidden) continue;
    if (FileStatus error = fs.delete_file_at(folder.below(entry.name))) report(messages, *error, folder.shown());
  }
}

// Deletes `folder` with everything in it. Each entry is addressed by its name below the folder, so
// a name that would read as another path ("a\..\..\x", " ") stays the name of that one entry.
bool delete_tree(FileSystem& fs, MsgBox& messages, const EntryPath& folder) {
  const auto listing = fs.list_folder_at(folder);
  if (!listing) return false;
  delete_files(fs, messages, folder, *listing);
  while (auto entry = first_visible(fs, folder)) {
    // A file left behind ends the deletion; a link to a folder is a file here, and
    // descending into it would delete outside the tree.
    if (!entry->folder) return false;
    if (!delete_tree(fs, messages, folder.below(entry->name))) return false;
  }
  if (FileStatus error = fs.delete_folder_at(folder)) {
    report(messages, *error, folder.shown());
    return false;
  }
  return true;
}

// Whether `path` (without its trailing "\") is a symbolic link to a folder: its parent lists it as
// no folder, yet it leads to one.
bool is_link_to_folder(const FileSystem& fs, const std::string& path) {
  const std::string parent = parent_path(path);
  if (parent.empty()) return false;  // a drive root
  const auto listing = fs.list_folder(parent);
  if (!listing) return false;
  const std::string name = leaf_name(path);
  const auto entry = std::find_if(listing->begin(), listing->end(), [&](const FolderEntry& e) { return e.name == name; });
  return entry != listing->end() && !entry->folder && fs.folder_exists(path);
}

}  // namespace

std::string AddBackslash(std::string& path) {
  path = std::string(trim_blanks(path));
  return path.ends_with('\\') ? path : path + '\\';
}

bool VbDelTree(std::string& path, FileSystem& fs, MsgBox& messages) {
  const std::string folder = AddBackslash(path);
  // A link given as the folder is deleted as the link it is; what it leads to stays.
  if (is_link_to_folder(fs, folder.substr(0, folder.size() - 1))) {
    if (FileStatus error = fs.delete_file(path)) {
      report(messages, *error, path);
      return false;
    }
    return true;
  }
  return delete_tree(fs, messages, EntryPath::of(path));
}

}  // namespace corvane
