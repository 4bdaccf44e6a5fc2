// A medium names every folder and file upper-cased, so names that differ on the host can meet on
// one path of the medium, where the one written last would stand in place of the other. A build
// finds such a meeting before it writes anything and refuses it, naming both.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/project.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

namespace corvane {

// One thing a build puts on a medium: one of its own files, by the name it writes, or an
// application's folder or file, by the source path the build reads it from.
struct MediumItem {
  enum class Kind { own_file, folder, file };
  Kind kind;
  std::string source;
};

// Two different things that a build would put at one path of the medium (upper-cased, relative
// to the medium root). `first` is never one of the build's own files.
struct PathClash {
  MediumItem first;
  MediumItem second;
  std::string medium_path;
};

// The first clash among the build's own files in the medium root (`own_names`) and the folders
// and files of the project's applications. Applications share a folder of one name, and a file
// reached by two source paths (the same path, or paths the file system finds to be one file) is
// one file, not a clash.
std::optional<PathClash> medium_path_clash(const Project& project, std::span<const std::string_view> own_names,
                                           const FileSystem& fs);

// Refuses `clash`, when there is one, with a critical box titled "Error" that names both things
// and the medium path; tells whether it did.
bool refuse_clash(MsgBox& messages, const std::optional<PathClash>& clash);

}  // namespace corvane
