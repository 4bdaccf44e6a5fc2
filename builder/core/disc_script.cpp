/*
 * Builds the disc script text from fixed line tables and generated parts. The order is: the head,
 * one directory group per run of rows with the same stored folder, the process and main functions,
 * the volume lines, and the tail. Each line ends with kCrLf. disc_file_list flattens the project's
 * applications into folder-and-file rows sorted without regard to case. Every name placed in the
 * script passes through quoted.
 */
#include "core/disc_script.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "core/maker.h"
#include "core/text.h"

namespace corvane {

namespace {

// These lines open the file_list table with its fixed root entries. add_groups continues the same
// table and closes it.
constexpr std::string_view kHead[] = {
    "PLAIN_FILE  = 1",
    "BUFFER_FILE = 2",
    "DIRECTORY   = 3",
    "file_list = {",
    "{ \"0.00\",   PLAIN_FILE, \"0.00\" },",
    "  { \"SYSTEM.CNF\",   BUFFER_FILE, \"BOOT2 = cdrom0:\\\\CORVANE.ELF;1\\r\\nVER = 1.10\\r\\nVMODE = PAL\\r\\n\" },",
    "  { \"CORVANE.ELF\",   PLAIN_FILE, \"CORVANE.ELF\"  },",
    "  { \"INSTALL.DAT\",   PLAIN_FILE, \"INSTALL.DAT\"  },",
};

constexpr std::string_view kProcess[] = {
    "function process(root, files)",
    "    for i, file in ipairs(files) do",
    "        if (file[2] == DIRECTORY) then",
    "            subdir = iso:createdir(root, file[1])",
    "            subdir:setbasicsxa()",
    "            process(subdir, file[3])",
    "        elseif (file[2] == BUFFER_FILE) then",
    "            tmpfile = Buffer()",
    "            tmpfile:write(file[3])",
    "            iso:createfile(root, file[1], tmpfile):setbasicsxa()",
    "        elseif (file[2] == PLAIN_FILE) then",
    "            iso:createfile(root, file[1], Input(file[3])):setbasicsxa()",
    "        end",
    "    end",
    "end",
    "",
    "function main()",
    "    local root",
    "",
    "    iso:foreword(cdutil)",
    "    pvd = createpvd(cdutil)",
    "    pvd.sysid = \"PLAYSTATION\"",
    "    pvd.volid = \"Corvane 1.0\"",
    "    pvd.volsetid = \"Corvane 1.0\"",
};

constexpr std::string_view kFillers[] = {
    "    root = iso:setbasics(pvd)",
    "",
    "    process(root, file_list)",
    "",
    "    falsesect = {}",
    "",
    "    for i = 1, 15000, 1 do",
    "        iso:createsector(falsesect, MODE2_FORM1)",
    "    end",
    "",
    "    for i = 1, 150, 1 do",
    "        iso:createsector(falsesect, MODE2)",
    "    end",
    "",
    "    iso:close()",
    "end",
};

// Paired by index with kDateValues.
constexpr std::string_view kDateFields[] = {"year", "month", "day", "hour", "minute", "second", "hundredths", "offset"};
constexpr int kDateValues[] = {2005, 5, 7, 18, 0, 0, 0, 0};

void add_line(std::string& text, std::string_view line) {
  text += line;
  text += kCrLf;
}

template <std::size_t N>
void add_lines(std::string& text, const std::string_view (&lines)[N]) {
  for (std::string_view line : lines) add_line(text, line);
}

// A script-language string literal holding `value` exactly: backslashes, quotes and
// control characters are escaped, so no name can end the string early.
std::string quoted(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[5];
      // Only bytes up to 0x7F reach here, so three digits always suffice, and the five-byte buffer
      // holds the backslash, the digits and the NUL.
      std::snprintf(escape, sizeof escape, "\\%03u", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void add_volume_lines(std::string& text) {
  const std::string address = quoted(kMakerAddress);
  add_line(text, "    pvd.pubid = " + address);
  add_line(text, "    pvd.prepid = " + address);
  add_line(text, "    pvd.appid = \"CD-Tool\"");
  add_line(text, "    pvd.copyright = " + quoted("Talvek " + std::string(kMakerAddress)));
  add_line(text, "    pvd.abstract = \"PLAYSTATION\"");
  add_line(text, "    pvd.biblio = \"\"");
  // Each of the three date blocks gets the same field values, preceded by an empty line.
  for (std::string_view date : {"volcreat", "modif", "voleff"}) {
    add_line(text, "");
    for (std::size_t k = 0; k < std::size(kDateFields); ++k)
      add_line(text, "    pvd." + std::string(date) + "." + std::string(kDateFields[k]) + " = " +
                         std::to_string(kDateValues[k]));
  }
  add_line(text, "");
}

const std::string kGroupIndent(12, ' ');
const std::string kListIndent(16, ' ');
const std::string kFileIndent(19, ' ');

void add_group_closers(std::string& text) {
  add_line(text, kListIndent + "}");
  add_line(text, kListIndent + "},");
}

void add_groups(std::string& text, const std::vector<DiscFile>& files) {
  // The run test compares the stored folder, padding and case kept, not the upper-cased trimmed
  // form. Folders that differ only in case therefore open separate groups.
  const std::string* previous = nullptr;
  for (const DiscFile& entry : files) {
    const std::string folder = to_upper(trim_trailing_blanks(entry.folder));
    const std::string file = to_upper(trim_trailing_blanks(entry.file));
    if (previous == nullptr || *previous != entry.folder) {
      // The previous group's file list and entry are closed before the next group opens.
      if (previous != nullptr) add_group_closers(text);
      previous = &entry.folder;
      add_line(text, kGroupIndent + "{ " + quoted(folder) + ",         DIRECTORY,");
      add_line(text, kListIndent + "{");
    }
    // For folder apps and file run.elf, the source reads "APPS\\RUN.ELF" in the script, because
    // quoted doubles the backslash.
    add_line(text, kFileIndent + "{ " + quoted(file) + ",   PLAIN_FILE,  " + quoted(folder + "\\" + file) + " },");
  }
  // An empty list adds no group. The brace below closes file_list, which kHead opened.
  if (previous != nullptr) add_group_closers(text);
  add_line(text, kListIndent + "}");
}

}  // namespace

std::vector<DiscFile> disc_file_list(const Project& project) {
  std::vector<DiscFile> files;
  for (int i = 0; i < entry_count(project); ++i) {
    const app_rec& entry = project.rec[i];
    // Separators are skipped. Each application contributes its start file and then each file to
    // copy, all under its own folder.
    if (is_separator(entry)) continue;
    files.push_back({entry.apppath.padded(), entry.elffile.padded()});
    for (int k = 0; k < file_count(entry); ++k) files.push_back({entry.apppath.padded(), entry.files[k].padded()});
  }
  // The key is the upper-cased folder followed by the file. Since folders are stored padded to one
  // length, the folder decides the order before the file does.
  std::stable_sort(files.begin(), files.end(),
                   [](const DiscFile& a, const DiscFile& b) { return to_upper(a.line()) < to_upper(b.line()); });
  return files;
}

std::string disc_script_text(const std::vector<DiscFile>& files) {
  std::string text;
  add_lines(text, kHead);
  add_groups(text, files);
  add_lines(text, kProcess);
  add_volume_lines(text);
  add_lines(text, kFillers);
  return text;
}

// The same fixed text is compared byte for byte when checking whether a CUE sheet copy is whole.
std::string cue_sheet_text() {
  return "FILE \"corvane.bin\" BINARY\r\n"
         "  TRACK 01 MODE2/2352\r\n"
         "    INDEX 01 00:00:00\r\n";
}

}  // namespace corvane
