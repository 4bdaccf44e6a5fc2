#include <algorithm>

#include "platform/file_system.h"

// A replacement of the files F (all paths but the last) and of the last file L runs in steps, with
// X.new and X.old standing for X + ".corvane-new" and X + ".corvane-old":
//   1. settle what a stopped replacement of the same paths left;
//   2. write and sync every F.new, then L.new;
//   3. for each F in order: rename F to F.old when there is a file F, then F.new to F;
//   4. rename L.new to L: the commit;
//   5. delete every F.old.
// A whole L.new exists only from the end of step 2 until step 4, and then every new file is whole,
// either still as F.new or already renamed to F. So a stop leaves one of these, and settling takes
// each to the old files or to the new ones:
//   - no whole L.new (steps 1 and 2, or an undo after L.new went): the old files, each in place
//     or as F.old where F is missing; settling renames F.old back and deletes the copies;
//   - a whole L.new (steps 2 to 4): settling renames every copy still staged into place, L.new
//     last, and deletes the F.old;
//   - no L.new after step 4: the new files in place; settling deletes the F.old left over.
// An undo after a failure in step 3 or 4 first renames the new files back to F.new, then deletes
// L.new, and only then puts the old files back, so that a stop during it leaves the same states.

namespace corvane {

namespace {

std::string staged(const std::string& path) { return path + ".corvane-new"; }
std::string backup(const std::string& path) { return path + ".corvane-old"; }

// Removes a file that no later step reads; one that cannot be removed, or not looked up, is left.
void discard(FileSystem& fs, const std::string& path) {
  if (fs.has_entry(path).yes()) fs.delete_file(path);
}

FileStatus write_staged(FileSystem& fs, const FileContent& file) {
  auto out = fs.create_file(staged(file.path));
  if (!out) return out.error();
  FileStatus status = (*out)->write(file.bytes);
  if (!status) status = (*out)->sync();
  FileStatus closed = (*out)->close();
  return status ? status : closed;
}

// Whether `path` is a file (or a link) that a rename would replace: a folder is left for the
// rename to refuse.
Lookup holds_file(const FileSystem& fs, const std::string& path) {
  const Lookup there = fs.has_entry(path);
  if (!there.yes()) return there;
  const Lookup folder = fs.folder_exists(path);
  if (folder.failed()) return folder;
  return folder.no();
}

// Renames a file's new copy into its place, the old file kept as its backup.
FileStatus move_in(FileSystem& fs, const std::string& path) {
  const Lookup old_file = holds_file(fs, path);
  if (old_file.failed()) return old_file.status();
  if (old_file.yes()) {
    if (FileStatus failed = fs.rename_file(path, backup(path))) return failed;
  }
  return fs.rename_file(staged(path), path);
}

// Renames the first `moved` files back to their staged names, the last one moved first.
FileStatus take_back(FileSystem& fs, const std::vector<std::string>& paths, std::size_t moved) {
  while (moved > 0) {
    --moved;
    if (FileStatus failed = fs.rename_file(paths[moved], staged(paths[moved]))) return failed;
  }
  return std::nullopt;
}

// Whether every file but the last is whole as its new copy or, once that is renamed, in its place.
Lookup first_files_whole(const FileSystem& fs, const std::vector<std::string>& paths, const WholeCheck& whole) {
  for (auto path = paths.begin(); path + 1 < paths.end(); ++path) {
    const Lookup is_staged = fs.has_entry(staged(*path));
    if (is_staged.failed()) return is_staged;
    const Lookup is_whole = whole(*path, is_staged.yes() ? staged(*path) : *path);
    if (!is_whole.yes()) return is_whole;
  }
  return true;
}

void remove_backups(FileSystem& fs, const std::vector<std::string>& paths) {
  for (auto path = paths.begin(); path + 1 < paths.end(); ++path) discard(fs, backup(*path));
}

// Renames every copy still staged into place, the last file last, then removes the backups.
FileStatus finish(FileSystem& fs, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const Lookup is_staged = fs.has_entry(staged(path));
    if (is_staged.failed()) return is_staged.status();
    if (is_staged.no()) continue;
    if (FileStatus failed = fs.rename_file(staged(path), path)) return failed;
  }
  remove_backups(fs, paths);
  return std::nullopt;
}

// Removes the last file's copy. A copy that is not whole is never renamed into place, so when it
// cannot be removed it is left.
FileStatus remove_last_copy(FileSystem& fs, const std::string& last, const WholeCheck& whole) {
  const Lookup is_staged = fs.has_entry(staged(last));
  if (!is_staged.yes()) return is_staged.status();
  const FileStatus failed = fs.delete_file(staged(last));
  if (!failed) return std::nullopt;
  const Lookup is_whole = whole(last, staged(last));
  return is_whole.no() ? std::nullopt : failed;
}

// Puts an old file back when only its backup is left, then removes its copy and its backup.
FileStatus restore(FileSystem& fs, const std::string& path) {
  const Lookup has_backup = fs.has_entry(backup(path));
  if (has_backup.failed()) return has_backup.status();
  const Lookup in_place = fs.has_entry(path);
  if (in_place.failed()) return in_place.status();
  if (has_backup.yes() && in_place.no()) {
    if (FileStatus failed = fs.rename_file(backup(path), path)) return failed;
  }
  discard(fs, backup(path));
  discard(fs, staged(path));
  return std::nullopt;
}

// Removes the last file's copy, then puts back every old file of which only the backup is left and
// removes the other copies and backups.
FileStatus undo(FileSystem& fs, const std::vector<std::string>& paths, const WholeCheck& whole) {
  if (FileStatus failed = remove_last_copy(fs, paths.back(), whole)) return failed;
  for (auto path = paths.begin(); path + 1 < paths.end(); ++path) {
    if (FileStatus failed = restore(fs, *path)) return failed;
  }
  return std::nullopt;
}

}  // namespace

FileStatus FileSystem::settle_replacement(const std::vector<std::string>& paths, const WholeCheck& whole) {
  if (paths.empty()) return std::nullopt;
  const std::string& last = paths.back();
  Lookup is_new = whole(last, staged(last));
  if (is_new.yes()) is_new = first_files_whole(*this, paths, whole);
  if (is_new.failed()) return is_new.status();
  return is_new.yes() ? finish(*this, paths) : undo(*this, paths, whole);
}

FileStatus FileSystem::replace_files(const std::vector<FileContent>& files, const WholeCheck& whole) {
  if (files.empty()) return std::nullopt;
  std::vector<std::string> paths;
  for (const FileContent& file : files) paths.push_back(file.path);
  if (FileStatus unsettled = settle_replacement(paths, whole)) return unsettled;
  FileStatus failure;
  for (std::size_t i = 0; i < files.size() && !failure; ++i) failure = write_staged(*this, files[i]);
  std::size_t moved = 0;
  while (!failure && moved + 1 < paths.size()) {
    failure = move_in(*this, paths[moved]);
    if (!failure) ++moved;
  }
  if (!failure) failure = rename_file(staged(paths.back()), paths.back());
  if (!failure) {
    remove_backups(*this, paths);
    return std::nullopt;
  }
  if (!take_back(*this, paths, moved)) undo(*this, paths, whole);  // a failed step leaves what a stop there would
  return failure;
}

}  // namespace corvane
