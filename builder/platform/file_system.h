#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expected.h"
#include "platform/file_error.h"
#include "platform/lookup.h"

namespace corvane {

// One name in a folder listing.
struct FolderEntry {
  std::string name;
  bool folder = false;  // a symbolic link is never a folder, so deletion never follows one
  bool hidden = false;  // hidden or system
  bool regular = false;  // a regular file: never a link, whatever it leads to, nor a pipe or device
  bool link = false;     // a symbolic link, whatever it leads to
  bool operator==(const FolderEntry&) const = default;
};

// Whether a name or path can go into the builder's files and media, which hold names in
// Windows-1252: every character has a form there, and none is a control character (C0, DEL or
// C1, as holds_control_character tells), which no Windows name holds and which would end a line
// of the install script.
bool has_windows_form(std::string_view name);

// Whether a listed name stands for itself in a Windows-form path: it holds no "\" or "/", does not
// end in a blank or a dot and is not empty. Any other name would be read as another path. It must
// also have a Windows form, as has_windows_form tells.
bool is_windows_name(std::string_view name);

// A file open for reading.
class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual std::uint64_t size() const = 0;
  // Reads exactly `count` bytes from the current position.
  virtual FileStatus read(char* buffer, std::size_t count) = 0;
};

// A file open for writing, positioned at its end.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual std::uint64_t size() const = 0;
  virtual FileStatus write(std::string_view bytes) = 0;
  // Makes the bytes written so far last on the device, as they are before a rename commits them.
  virtual FileStatus sync() = 0;
  virtual FileStatus close() = 0;
};

// An entry named below a folder: the folder's Windows-form path, then the names of the entries on
// the way down from it, each the host name a listing gives. A name is never read as a path: a "\"
// or a blank in it stays part of that one name. Nor is it followed as a link: each name is entered
// only as the real folder it is, so a deletion by names cannot leave the folder it started in.
struct EntryPath {
  std::string folder;
  std::vector<std::string> names;

  // The entry at a Windows-form path, with no names below it.
  static EntryPath of(std::string_view windows_path) { return {std::string(windows_path), {}}; }
  // The entry `name` of this folder.
  EntryPath below(const std::string& name) const;
  // The path for messages: the folder and the names with "\" between them.
  std::string shown() const;
};

// A whole file to be written by replace_files.
struct FileContent {
  std::string path;
  std::string bytes;
};

// Whether the file at `at` is whole as the file `path` of a replacement: the caller knows the
// formats and reads `at` to tell. A file that cannot be read fails the check rather than answer no.
using WholeCheck = std::function<Lookup(const std::string& path, const std::string& at)>;

// The file system as the builder sees it. Every path is a Windows-form absolute path
// (`C:\HOMEBREW\GAME\GAME.ELF`, UTF-8); a path on an unmapped drive behaves like one that
// does not exist. A lookup answers no only when there is no such entry (or a folder on the way is
// missing); any other failure to look is its error.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // A file that a search for its exact path finds: not a folder, not hidden, not system.
  virtual Lookup is_ordinary_file(std::string_view path) const = 0;
  virtual Lookup folder_exists(std::string_view path) const = 0;
  // Whether anything bears the name: a file, a folder or a link (not followed), hidden or not.
  virtual Lookup has_entry(std::string_view path) const = 0;
  // The entries of a folder, without "." and "..", in name order; an error when the path
  // is not a folder.
  virtual Expected<std::vector<FolderEntry>> list_folder_at(const EntryPath& folder) const = 0;
  // Creates one folder level; its parent must exist.
  virtual FileStatus create_folder(std::string_view path) = 0;
  virtual FileStatus delete_file_at(const EntryPath& file) = 0;
  // Deletes an empty folder.
  virtual FileStatus delete_folder_at(const EntryPath& folder) = 0;
  // Renames a file, replacing a file of the new name.
  virtual FileStatus rename_file(std::string_view from, std::string_view to) = 0;
  virtual Expected<std::unique_ptr<InputFile>> open_read(std::string_view path) = 0;
  // Creates a file, or empties the one there.
  virtual Expected<std::unique_ptr<OutputFile>> create_file(std::string_view path) = 0;
  // Whether two paths name the same existing file.
  virtual Lookup same_file(std::string_view a, std::string_view b) const = 0;

  // The same for a Windows-form path.
  Expected<std::vector<FolderEntry>> list_folder(std::string_view path) const {
    return list_folder_at(EntryPath::of(path));
  }
  FileStatus delete_file(std::string_view path) { return delete_file_at(EntryPath::of(path)); }
  FileStatus delete_folder(std::string_view path) { return delete_folder_at(EntryPath::of(path)); }

  // The bytes of a file up to `limit`: a longer file is read only that far.
  Expected<std::string> read_file(std::string_view path, std::uint64_t limit);
  // Writes several whole files in place of the ones there, the last one last: its rename into
  // place commits them all. A replacement of the same paths that stopped part way is settled
  // first. A failure, a failed lookup among them, leaves the old files in place; a stop at any
  // point leaves either the old files or the new ones once settle_replacement has run. Staging
  // and backup files are removed as the replacement ends; one that cannot be removed after the
  // commit (or whose lookup fails) is left, the replacement still succeeds, and the next
  // settle_replacement of the same paths removes it.
  FileStatus replace_files(const std::vector<FileContent>& files, const WholeCheck& whole);
  // Finishes a replacement of `paths` that stopped part way when every new file is whole, as
  // `whole` tells; otherwise puts the old files back in place. Removes what is left over. A lookup
  // or check that fails stops it with its error before its next rename or delete, so that a later
  // call settles again from where it stopped.
  FileStatus settle_replacement(const std::vector<std::string>& paths, const WholeCheck& whole);
};

}  // namespace corvane
