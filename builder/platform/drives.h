#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One drive letter and the host folder that stands for its root.
struct Drive {
  char letter = 'c';  // always lower case
  std::filesystem::path root;
  std::string label;  // volume label, empty when the drive has none
};

// Maps the builder's Windows-form paths (`C:\HOMEBREW\GAME\`) to host paths and back.
// Letters are matched without regard to case; "\" and "/" both separate names; "." and
// ".." are resolved by name and ".." never climbs above the drive root, as on Windows.
class DriveMap {
 public:
  DriveMap() = default;
  explicit DriveMap(std::vector<Drive> drives);

  // The drives of this host: `CORVANE_DRIVES` ("c=/;e=/media/me/PEN") when set, with its
  // warnings (parse_checked) on standard error, otherwise c: for "/" and e:, f: ... for
  // mounted removable volumes in mount order.
  static DriveMap from_environment();
  // Parses a `CORVANE_DRIVES` value. An entry that is not "letter=folder", or whose letter
  // an entry before it maps, is left out, with a warning that names it in `warnings` when given.
  static DriveMap parse(std::string_view spec, std::vector<std::string>* warnings = nullptr);
  // Parses as parse does, and warns as well of every drive whose host folder is not a folder
  // (the builder calls such a drive not ready).
  static DriveMap parse_checked(std::string_view spec, std::vector<std::string>& warnings);

  // This map with `folder` on a drive: unchanged when a drive holds it, else with a drive
  // of its own whose root is `folder`, under the first free letter from c: on, labelled
  // with the folder's name. Unchanged when every letter is taken.
  DriveMap reaching(const std::filesystem::path& folder) const;

  // Drives in letter order.
  const std::vector<Drive>& drives() const { return drives_; }
  const Drive* find(char letter) const;

  // Host path of a Windows-form absolute path; nothing when the path has no drive
  // letter, names a drive that is not mapped or holds a NUL character.
  std::optional<std::filesystem::path> to_host(std::string_view windows_path) const;
  // The same path as its drive's host root and the names below it (none for the root itself).
  struct NamesBelowRoot {
    std::filesystem::path root;
    std::vector<std::string> names;
  };
  std::optional<NamesBelowRoot> names_below_root(std::string_view windows_path) const;
  // Windows-form path of a host path, through the drive whose root holds it (the
  // deepest one when several do); nothing when no drive holds it.
  std::optional<std::string> to_windows(const std::filesystem::path& host_path) const;

  // The Windows-form path of a host folder without a trailing "\" ("d:" for a drive
  // root); empty when no drive holds it.
  std::string folder_path(const std::filesystem::path& host_folder) const;

  // "e: [LABEL]" as the drive list shows it, "c:" for a drive without a label.
  static std::string display_name(const Drive& drive);

 private:
  std::vector<Drive> drives_;
};

// Mount points of removable volumes listed in a mounts table (the format of
// /proc/self/mounts), in mount order.
std::vector<std::filesystem::path> removable_mounts(std::string_view mounts_table);

}  // namespace corvane
