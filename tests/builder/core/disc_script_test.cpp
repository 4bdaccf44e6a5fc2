/*
 * Checks the script text the disc builder writes, in Lua syntax and byte for byte, along with the
 * CUE sheet. The script is a fixed head, a directory group for each application folder, the end of
 * the file list and a fixed tail. groups() removes the fixed parts, so most cases compare only the
 * groups built from entries that make_app and make_separator create. opener, file_line and
 * kClosers rebuild the expected group text, with CRLF line ends and exact spacing.
 */
#include "core/disc_script.h"

#include <gtest/gtest.h>

#include "fake_controls.h"

namespace corvane {
namespace {

using testing::append;
using testing::make_app;
using testing::make_separator;

// The C++ escapes leave "\\" and "\r\n" as escape sequences inside the script's string literal,
// while each real CRLF ends a script line. The four fixed entries come before any application
// group.
const std::string kHead =
    "PLAIN_FILE  = 1\r\n"
    "BUFFER_FILE = 2\r\n"
    "DIRECTORY   = 3\r\n"
    "file_list = {\r\n"
    "{ \"0.00\",   PLAIN_FILE, \"0.00\" },\r\n"
    "  { \"SYSTEM.CNF\",   BUFFER_FILE, \"BOOT2 = cdrom0:\\\\CORVANE.ELF;1\\r\\nVER = 1.10\\r\\nVMODE = PAL\\r\\n\" },\r\n"
    "  { \"CORVANE.ELF\",   PLAIN_FILE, \"CORVANE.ELF\"  },\r\n"
    "  { \"INSTALL.DAT\",   PLAIN_FILE, \"INSTALL.DAT\"  },\r\n";

// Closes the file_list table after the last group.
const std::string kListEnd = "                }\r\n";

// Builds eight assignments for one date field of the volume descriptor; date_lines("modif") starts
// with "    pvd.modif.year = 2005\r\n".
std::string date_lines(const std::string& field) {
  std::string lines;
  const char* names[] = {"year", "month", "day", "hour", "minute", "second", "hundredths", "offset"};
  const char* values[] = {"2005", "5", "7", "18", "0", "0", "0", "0"};
  for (int k = 0; k < 8; ++k) lines += "    pvd." + field + "." + names[k] + " = " + values[k] + "\r\n";
  return lines;
}

// process walks file_list recursively, creating a directory for DIRECTORY, a buffer file for
// BUFFER_FILE and an input file for PLAIN_FILE. main then fills the descriptor and its three
// dates, runs process, and writes 15000 MODE2_FORM1 and 150 MODE2 filler sectors before closing.
const std::string kTail =
    "function process(root, files)\r\n"
    "    for i, file in ipairs(files) do\r\n"
    "        if (file[2] == DIRECTORY) then\r\n"
    "            subdir = iso:createdir(root, file[1])\r\n"
    "            subdir:setbasicsxa()\r\n"
    "            process(subdir, file[3])\r\n"
    "        elseif (file[2] == BUFFER_FILE) then\r\n"
    "            tmpfile = Buffer()\r\n"
    "            tmpfile:write(file[3])\r\n"
    "            iso:createfile(root, file[1], tmpfile):setbasicsxa()\r\n"
    "        elseif (file[2] == PLAIN_FILE) then\r\n"
    "            iso:createfile(root, file[1], Input(file[3])):setbasicsxa()\r\n"
    "        end\r\n"
    "    end\r\n"
    "end\r\n"
    "\r\n"
    "function main()\r\n"
    "    local root\r\n"
    "\r\n"
    "    iso:foreword(cdutil)\r\n"
    "    pvd = createpvd(cdutil)\r\n"
    "    pvd.sysid = \"PLAYSTATION\"\r\n"
    "    pvd.volid = \"Corvane 1.0\"\r\n"
    "    pvd.volsetid = \"Corvane 1.0\"\r\n"
    "    pvd.pubid = \"https://corvane.example.org/\"\r\n"
    "    pvd.prepid = \"https://corvane.example.org/\"\r\n"
    "    pvd.appid = \"CD-Tool\"\r\n"
    "    pvd.copyright = \"Talvek https://corvane.example.org/\"\r\n"
    "    pvd.abstract = \"PLAYSTATION\"\r\n"
    "    pvd.biblio = \"\"\r\n"
    "\r\n" +
    date_lines("volcreat") + "\r\n" + date_lines("modif") + "\r\n" + date_lines("voleff") +
    "\r\n"
    "    root = iso:setbasics(pvd)\r\n"
    "\r\n"
    "    process(root, file_list)\r\n"
    "\r\n"
    "    falsesect = {}\r\n"
    "\r\n"
    "    for i = 1, 15000, 1 do\r\n"
    "        iso:createsector(falsesect, MODE2_FORM1)\r\n"
    "    end\r\n"
    "\r\n"
    "    for i = 1, 150, 1 do\r\n"
    "        iso:createsector(falsesect, MODE2)\r\n"
    "    end\r\n"
    "\r\n"
    "    iso:close()\r\n"
    "end\r\n";

// Opens a directory entry and its nested file table; kClosers closes both, with a comma after the
// directory entry.
std::string opener(const std::string& folder) {
  return "            { \"" + folder + "\",         DIRECTORY,\r\n                {\r\n";
}
// The source path in the script is the folder, an escaped backslash, then the file;
// file_line("DEMO", "DEMO.ELF") yields "DEMO\\DEMO.ELF" inside the literal.
std::string file_line(const std::string& folder, const std::string& file) {
  return "                   { \"" + file + "\",   PLAIN_FILE,  \"" + folder + "\\\\" + file + "\" },\r\n";
}
const std::string kClosers = "                }\r\n                },\r\n";

// The directory groups of a project's script, between the head and the tail.
std::string groups(const Project& project) {
  // Checks that the text begins with the head and ends with the list end plus the tail, then
  // returns what lies between.
  const std::string text = disc_script_text(disc_file_list(project));
  EXPECT_TRUE(text.starts_with(kHead));
  EXPECT_TRUE(text.ends_with(kListEnd + kTail));
  return text.substr(kHead.size(), text.size() - kHead.size() - kListEnd.size() - kTail.size());
}

// Folder "demo" and file "demo.elf" come out upper-cased as DEMO and DEMO.ELF.
TEST(DiscScript, WritesTheOneApplicationExampleByteForByte) {
  Project project;
  app_rec demo = make_app("Demo", "demo");
  demo.elffile.store("demo.elf");
  append(project, demo);
  EXPECT_EQ(disc_script_text(disc_file_list(project)),
            kHead + opener("DEMO") + file_line("DEMO", "DEMO.ELF") + kClosers + kListEnd + kTail);
}

TEST(DiscScript, GroupsFollowTheSortedFileList) {
  struct Case {
    const char* what;
    std::vector<app_rec> entries;
    std::string groups;
  };
  app_rec b = make_app("B", "b", {"z.dat"});
  app_rec a = make_app("A", "a");
  app_rec second = make_app("Second", "a", {"0.bin"});
  second.elffile.store("Second.elf");
  app_rec upper = make_app("Upper", "Games");
  app_rec lower = make_app("Lower", "games");
  // Entries sharing folder "a" merge into one group with their files sorted. "Games" and "games"
  // both upper-case to GAMES but still give two groups, and separators add nothing.
  const Case cases[] = {
      {"folders in name order whatever the project order", {b, a},
       opener("A") + file_line("A", "A.ELF") + kClosers + opener("B") + file_line("B", "B.ELF") +
           file_line("B", "Z.DAT") + kClosers},
      {"one group for one folder name", {a, second},
       opener("A") + file_line("A", "0.BIN") + file_line("A", "A.ELF") + file_line("A", "SECOND.ELF") + kClosers},
      {"folders differing in case give two groups", {upper, lower},
       opener("GAMES") + file_line("GAMES", "GAMES.ELF") + kClosers + opener("GAMES") +
           file_line("GAMES", "GAMES.ELF") + kClosers},
      {"separators only give no group", {make_separator("Tools", "x"), make_separator("More", "y")}, ""},
  };
  for (const Case& c : cases) {
    Project project;
    for (const app_rec& entry : c.entries) append(project, entry);
    EXPECT_EQ(groups(project), c.groups) << c.what;
  }
}

TEST(DiscScript, FileListHoldsStoredFieldsSortedWithoutRegardToCase) {
  Project project;
  append(project, make_app("Zed", "zed", {"b.bin", "A.bin"}));
  append(project, make_separator("Tools", "x"));
  append(project, make_app("Alpha", "Alpha"));
  // The separator is left out, so four files remain: the single one from folder Alpha, then zed's
  // three in case-blind order.
  const std::vector<DiscFile> list = disc_file_list(project);
  ASSERT_EQ(list.size(), 4u);
  // The first line is the Alpha entry, at index 2 after the separator; its two padded fields
  // together make 512 bytes.
  EXPECT_EQ(list[0].line(), project.rec[2].apppath.padded() + project.rec[2].elffile.padded());
  EXPECT_EQ(list[0].line().size(), 512u);
  const std::string names[] = {"Alpha.elf", "A.bin", "b.bin", "zed.elf"};
  // Only a prefix is compared, because file holds the padded stored field.
  for (std::size_t k = 0; k < list.size(); ++k) EXPECT_EQ(list[k].file.substr(0, names[k].size()), names[k]);
}

TEST(DiscScript, NamesCannotLeaveTheirStringLiteral) {
  Project project;
  app_rec odd = make_app("Odd", "a\"b");
  odd.elffile.store("x\").. y\r.elf");
  append(project, odd);
  // A double quote becomes \" and the carriage return becomes \013, so no name can end its string
  // literal early; names are upper-cased here as well.
  EXPECT_EQ(groups(project), "            { \"A\\\"B\",         DIRECTORY,\r\n                {\r\n"
                             "                   { \"X\\\").. Y\\013.ELF\",   PLAIN_FILE,  "
                             "\"A\\\"B\\\\X\\\").. Y\\013.ELF\" },\r\n" +
                                 kClosers);
}

TEST(CueSheet, IsThreeLinesByteForByte) {
  EXPECT_EQ(cue_sheet_text(), "FILE \"corvane.bin\" BINARY\r\n  TRACK 01 MODE2/2352\r\n    INDEX 01 00:00:00\r\n");
}

}  // namespace
}  // namespace corvane
