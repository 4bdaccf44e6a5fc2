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

// The first entry that a listing of folders and normal files shows; nothing when the folder
// holds no such entry.
std::optional<FolderEntry> first_visible(const std::vector<FolderEntry>& listing) {
  for (const FolderEntry& entry : listing) {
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

// The entries of a folder of the tree; a listing that fails is reported and ends the deletion.
std::optional<std::vector<FolderEntry>> listed(FileSystem& fs, MsgBox& messages, const EntryPath& folder) {
  auto listing = fs.list_folder_at(folder);
  if (listing) return std::move(*listing);
  report(messages, listing.error(), folder.shown());
  return std::nullopt;
}

// Deletes `folder` with everything in it. Each entry is addressed by its name below the folder and
// entered only as the real folder it is, so a name that would read as another path ("a\..\..\x",
// " ") stays the name of that one entry, and a link is never followed, whatever a listing said.
bool delete_tree(FileSystem& fs, MsgBox& messages, const EntryPath& folder) {
  const auto listing = listed(fs, messages, folder);
  if (!listing) return false;
  delete_files(fs, messages, folder, *listing);
  for (;;) {
    const auto rest = listed(fs, messages, folder);
    if (!rest) return false;
    const auto entry = first_visible(*rest);
    if (!entry) break;
    // A file left behind ends the deletion; so does a link, which is never entered.
    if (!entry->folder) return false;
    if (!delete_tree(fs, messages, folder.below(entry->name))) return false;
  }
  if (FileStatus error = fs.delete_folder_at(folder)) {
    report(messages, *error, folder.shown());
    return false;
  }
  return true;
}

// Deletes the tree `name` of `parent` as its parent lists it: a folder with everything in it, a link
// as the link it is. Nothing else is deleted, and a listing that fails stops the deletion.
bool delete_entry(FileSystem& fs, MsgBox& messages, const std::string& parent, const std::string& name,
                  const std::string& shown) {
  const auto listing = fs.list_folder(parent);
  if (!listing) {
    if (!names_nothing(listing.error())) report(messages, listing.error(), shown);
    return false;
  }
  const auto entry = std::find_if(listing->begin(), listing->end(), [&](const FolderEntry& e) { return e.name == name; });
  const EntryPath tree{parent, {name}};
  if (entry == listing->end() || (!entry->folder && !entry->link)) return false;
  if (!entry->link) return delete_tree(fs, messages, tree);
  if (FileStatus error = fs.delete_file_at(tree)) {
    report(messages, *error, shown);
    return false;
  }
  return true;
}

}  // namespace

std::string AddBackslash(std::string& path) {
  path = std::string(trim_blanks(path));
  return path.ends_with('\\') ? path : path + '\\';
}

bool VbDelTree(std::string& path, FileSystem& fs, MsgBox& messages) {
  const std::string folder = AddBackslash(path);
  const std::string bare = folder.substr(0, folder.size() - 1);
  const std::string parent = parent_path(bare);
  if (parent.empty()) return delete_tree(fs, messages, EntryPath::of(path));  // a drive root
  return delete_entry(fs, messages, parent, leaf_name(bare), path);
}

}  // namespace corvane
