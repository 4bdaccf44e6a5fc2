#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

// How the last name of a place is taken: as the entry itself (a link there is the link, as a
// deletion or a rename wants it), or through the links it names (as the host opens a file).
enum class LastName { as_is, followed };

// The place of a name below a root folder: an open folder and the name in it, for the *at calls of
// a write or a deletion. It is found as the host would find it, each symbolic link on the way
// followed, but only while every step stays inside the root: a relative link is taken from its own
// folder, an absolute one must begin with the root (as given or as its real path), and ".." never
// climbs above the root (unless the root is the file system's own). So nothing reached through a
// place leaves the root.
class RootedPlace {
 public:
  // The place of `names` (the entries on the way down from `root`, the last one the entry itself).
  // Each name is taken as the one entry it names: one that is no such name (see is_entry_name)
  // fails the place with EINVAL. A link that leads out of the root fails it with EXDEV, more than
  // 40 links with ELOOP; a missing folder, or one that is none, as the host fails them.
  // The last `unfollowed` names are never followed: each is entered only as the real folder it is
  // (a link there fails the place as no folder), and the last of them is the entry itself.
  static RootedPlace find(const std::string& root, const std::vector<std::string>& names, LastName last,
                          std::size_t unfollowed = 0);

  RootedPlace(RootedPlace&& other) noexcept;
  RootedPlace& operator=(RootedPlace&&) = delete;
  ~RootedPlace();

  // Whether the place was found; error() holds the errno value when not.
  bool found() const { return folder_ >= 0; }
  int error() const { return error_; }
  // The folder, open with O_PATH, and the name in it ("." when the path ends in the folder itself).
  int folder() const { return folder_; }
  const char* leaf() const { return leaf_.c_str(); }

 private:
  RootedPlace(int folder, std::string leaf, int error) : folder_(folder), leaf_(std::move(leaf)), error_(error) {}

  int folder_;
  std::string leaf_;
  int error_;
};

// Whether `name` can name one entry of a folder: not empty, not "." or "..", and without a "/" or
// a NUL character. Any other byte, a "\" or a blank among them, is part of the name.
bool is_entry_name(std::string_view name);

// Creates or empties the regular file `name` in `folder` for writing. A link, a FIFO or a device in
// its place is refused without being opened for writing or waited on. A file with further (hard)
// links is not emptied but replaced: its name is removed and a new file made in its place, so the
// other names keep their bytes. The descriptor, or -1 with errno set.
int create_regular_file(int folder, const char* name);

}  // namespace corvane
