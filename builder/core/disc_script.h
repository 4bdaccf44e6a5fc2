#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/project.h"

namespace corvane {

// One line of the disc's file list: an application folder and one of its files, both as
// stored (blank-padded to 256 characters, case kept).
struct DiscFile {
  std::string folder;
  std::string file;

  std::string line() const { return folder + file; }
  bool operator==(const DiscFile&) const = default;
};

// The disc's file list as the build window's sorted list box holds it: the start file and
// the files to copy of every application, ordered by folder and then by file name without
// regard to case. Lines that compare equal keep project order.
std::vector<DiscFile> disc_file_list(const Project& project);

// The disc script `corvane.lua` for a file list: head, one directory group per run of
// lines with the same stored folder, tail. Lines end in CR LF.
std::string disc_script_text(const std::vector<DiscFile>& files);

// The CUE sheet `corvane.cue` of the image.
std::string cue_sheet_text();

// The disc script's name in the staging folder.
inline constexpr std::string_view kDiscScriptName = "corvane.lua";
// The boot file that the image tool makes in the disc's root.
inline constexpr std::string_view kBootFileName = "SYSTEM.CNF";

// The image tool's command line, run in the staging folder.
inline constexpr std::string_view kDiscToolCommand =
    "cd-tool -b -f iso-template.bin -o ..\\corvane.bin -e main() corvane.lua";

}  // namespace corvane
