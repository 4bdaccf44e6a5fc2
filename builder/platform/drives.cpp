/*
 * Maps Windows drive letters to host folders, so that Windows-style paths can be turned into host
 * paths and back. A DriveMap comes from the CORVANE_DRIVES variable when it is set, and otherwise
 * from c: as the host root plus the removable mounts in the mounts table. The constructor lowers
 * the letters, sorts them and keeps one drive per letter. to_host resolves a path's names below
 * its drive's root, to_windows picks the deepest root that holds a host path, and reaching adds a
 * letter for a folder no drive reaches.
 */
#include "platform/drives.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace corvane {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
char lower_letter(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Splits on "\" and "/", resolving "." and ".." without leaving the root.
std::vector<std::string> resolved_names(std::string_view rest) {
  std::vector<std::string> names;
  std::string name;
  // A ".." removes the last name but never goes above the root, and "." or an empty name from
  // doubled separators is skipped; "\a\.\b\..\..\..\c" gives just "c".
  auto flush = [&] {
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    name.clear();
  };
  for (char c : rest) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      name += c;
    }
  }
  flush();
  return names;
}

// Undoes the octal escapes (\040 for a blank ...) of a mounts table field.
std::string unescape_mount_field(std::string_view field) {
  std::string out;
  for (size_t i = 0; i < field.size(); ++i) {
    // substr stops at the end of the field, so a backslash followed by fewer than three octal
    // digits is kept as it is.
    const std::string_view digits = field.substr(i + 1, 3);
    if (field[i] == '\\' && digits.size() == 3 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
      // The three digits are read as octal: "MY\040PEN" becomes "MY PEN".
      out += static_cast<char>(std::stoi(std::string(digits), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool is_removable_mount_point(const std::string& mount_point) {
  // Only mounts under these two folders count as removable.
  return mount_point.starts_with("/media/") || mount_point.starts_with("/run/media/");
}

std::string read_mounts_table() {
  std::ifstream in("/proc/self/mounts");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

DriveMap::DriveMap(std::vector<Drive> drives) : drives_(std::move(drives)) {
  // Letters are lowered before sorting so that "E" and "e" meet as duplicates.
  for (Drive& drive : drives_) drive.letter = lower_letter(drive.letter);
  // A stable sort keeps the given order among equal letters, so unique keeps the first drive given
  // for each letter.
  std::stable_sort(drives_.begin(), drives_.end(),
                   [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
  auto same_letter = [](const Drive& a, const Drive& b) { return a.letter == b.letter; };
  drives_.erase(std::unique(drives_.begin(), drives_.end(), same_letter), drives_.end());
}

DriveMap DriveMap::parse(std::string_view spec, std::vector<std::string>* warnings) {
  std::vector<Drive> drives;
  std::string entry;
  // With a null warnings pointer, left-out entries are dropped without any message.
  auto leave_out = [&](const std::string& why) {
    if (warnings != nullptr) warnings->push_back("CORVANE_DRIVES: \"" + entry + "\" is left out: " + why);
  };
  std::stringstream entries{std::string(spec)};
  // Entries are split on ';', and empty ones, as in "a;;b", are skipped without a warning.
  while (std::getline(entries, entry, ';')) {
    if (entry.empty()) continue;
    // An entry needs a letter, '=' and at least one folder character: "e=" is rejected and "e=/"
    // is accepted.
    if (entry.size() < 3 || !is_letter(entry[0]) || entry[1] != '=') {
      leave_out("an entry is letter=folder, such as e=/media/me/PEN");
      continue;
    }
    const char letter = lower_letter(entry[0]);
    // The letter is already lowered, so "E=" after "e=" counts as a repeat; the first mapping
    // wins.
    if (std::any_of(drives.begin(), drives.end(), [letter](const Drive& d) { return d.letter == letter; })) {
      leave_out(std::string("an entry before it maps ") + letter + ":");
      continue;
    }
    std::string folder = entry.substr(2);
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    std::filesystem::path root(folder);
    drives.push_back({letter, root, root.filename().string()});
  }
  return DriveMap(std::move(drives));
}

DriveMap DriveMap::parse_checked(std::string_view spec, std::vector<std::string>& warnings) {
  DriveMap map = parse(spec, &warnings);
  for (const Drive& drive : map.drives()) {
    std::error_code error;
    // The error_code form keeps a failed lookup from throwing. Any result other than a folder only
    // adds a warning, and the drive stays in the map.
    const auto kind = std::filesystem::status(drive.root, error).type();
    if (kind == std::filesystem::file_type::directory) continue;
    const std::string name{drive.letter, ':'};
    warnings.push_back("CORVANE_DRIVES: drive " + name + " is the folder " + drive.root.string() + ", which " +
                       (kind == std::filesystem::file_type::not_found ? "does not exist" : "is not a folder") +
                       " (the builder says \"Drive " + name + " is not ready.\")");
  }
  return map;
}

std::vector<std::filesystem::path> removable_mounts(std::string_view mounts_table) {
  std::vector<std::filesystem::path> mounts;
  std::stringstream lines{std::string(mounts_table)};
  std::string line;
  while (std::getline(lines, line)) {
    std::stringstream fields(line);
    std::string device, mount_point;
    // A line without at least a device field and a mount-point field is skipped.
    if (!(fields >> device >> mount_point)) continue;
    mount_point = unescape_mount_field(mount_point);
    if (is_removable_mount_point(mount_point)) mounts.emplace_back(mount_point);
  }
  return mounts;
}

DriveMap DriveMap::from_environment() {
  // A non-empty variable replaces the automatic detection entirely, and its warnings go to
  // standard error.
  if (const char* spec = std::getenv("CORVANE_DRIVES"); spec != nullptr && *spec != '\0') {
    std::vector<std::string> warnings;
    DriveMap map = parse_checked(spec, warnings);
    for (const std::string& warning : warnings) std::cerr << warning << '\n';
    return map;
  }
  // c: is the host root with no label; removable mounts take letters from e: onward in the order
  // the table lists them.
  std::vector<Drive> drives{{'c', "/", ""}};
  char letter = 'e';
  for (const auto& mount : removable_mounts(read_mounts_table())) {
    // The letters e to z allow at most 22 mounts; any further mounts are left out.
    if (letter > 'z') break;
    drives.push_back({letter++, mount, mount.filename().string()});
  }
  return DriveMap(std::move(drives));
}

DriveMap DriveMap::reaching(const std::filesystem::path& folder) const {
  // A folder that is already reachable leaves the map unchanged.
  if (to_windows(folder)) return *this;
  // The new drive takes the first free letter from c: upward; when every letter is taken, the map
  // comes back unchanged.
  for (char letter = 'c'; letter <= 'z'; ++letter) {
    if (find(letter) != nullptr) continue;
    std::filesystem::path root = folder.lexically_normal();
    // "/a/b/" normalises to a path with an empty filename, so the parent gives "/a/b" and a usable
    // label; "/" has no relative path and stays as it is.
    if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();  // no trailing "/"
    std::vector<Drive> drives = drives_;
    drives.push_back({letter, root, root.filename().string()});
    return DriveMap(std::move(drives));
  }
  return *this;
}

std::string DriveMap::folder_path(const std::filesystem::path& host_folder) const {
  std::string path = to_windows(host_folder).value_or("");
  while (path.ends_with('\\')) path.pop_back();
  return path;
}

const Drive* DriveMap::find(char letter) const {
  // The letter is lowered, so "E" and "e" find the same drive.
  const char wanted = lower_letter(letter);
  auto it = std::find_if(drives_.begin(), drives_.end(),
                         [wanted](const Drive& d) { return d.letter == wanted; });
  return it == drives_.end() ? nullptr : &*it;
}

std::optional<DriveMap::NamesBelowRoot> DriveMap::names_below_root(std::string_view windows_path) const {
  // A NUL would end the host path early and name another file.
  if (windows_path.size() < 2 || !is_letter(windows_path[0]) || windows_path[1] != ':' ||
      windows_path.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const Drive* drive = find(windows_path[0]);
  if (drive == nullptr) return std::nullopt;
  // The names are resolved here, so ".." cannot climb above the drive's root.
  return NamesBelowRoot{drive->root, resolved_names(windows_path.substr(2))};
}

std::optional<std::filesystem::path> DriveMap::to_host(std::string_view windows_path) const {
  const auto place = names_below_root(windows_path);
  if (!place) return std::nullopt;
  std::filesystem::path host = place->root;
  // The names are only joined onto the root; nothing checks that the file exists.
  for (const std::string& name : place->names) host /= name;
  return host;
}

std::optional<std::string> DriveMap::to_windows(const std::filesystem::path& host_path) const {
  const std::filesystem::path wanted = host_path.lexically_normal();
  const Drive* best = nullptr;
  std::filesystem::path best_rest;
  for (const Drive& drive : drives_) {
    const std::filesystem::path rest = wanted.lexically_relative(drive.root.lexically_normal());
    // An empty result or one that starts with ".." lies outside this root; the root itself yields
    // ".", which is accepted.
    if (rest.empty() || *rest.begin() == "..") continue;
    const auto depth = std::distance(drive.root.begin(), drive.root.end());
    // The root with the most components wins, so "/media/me/PEN/x" maps under an e: rooted at
    // "/media/me/PEN" rather than under c: at "/".
    if (best == nullptr || depth > std::distance(best->root.begin(), best->root.end())) {
      best = &drive;
      best_rest = rest;
    }
  }
  if (best == nullptr) return std::nullopt;
  // With e: at "/media/me/PEN", "/media/me/PEN/games/a.elf" gives "e:\games\a.elf".
  std::string out{best->letter, ':', '\\'};
  bool first = true;
  for (const auto& part : best_rest) {
    // Empty parts from a trailing slash, and ".", are skipped, so the root itself gives "e:\".
    if (part.empty() || part == ".") continue;
    if (!first) out += '\\';
    out += part.string();
    first = false;
  }
  return out;
}

std::string DriveMap::display_name(const Drive& drive) {
  std::string name{drive.letter, ':'};
  // A label is shown in brackets, as in "e: [PEN]"; a drive with no label shows as "c:".
  if (!drive.label.empty()) name += " [" + drive.label + "]";
  return name;
}

}  // namespace corvane
