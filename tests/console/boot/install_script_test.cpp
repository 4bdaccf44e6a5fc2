// The install script reader on scripts given as bytes: the builder's own output and the text
// the builder does not write, checked on the table the reader fills.
#include <boot/install_script.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/install_script.h"
#include "core/project.h"

namespace {

using namespace std::string_literals;

// One table entry as it should read after a scan; files lists filesToCopy in order.
struct Expected {
  std::string title, description, startPath;
  std::vector<std::string> files;
};

struct Case {
  const char* name;
  std::string script;
  std::vector<Expected> entries;
};

// Ends every line with CR LF, so lines({"a", "b"}) gives "a\r\nb\r\n".
std::string lines(std::initializer_list<std::string> text) {
  std::string joined;
  for (const std::string& line : text) joined += line + "\r\n";
  return joined;
}

void scan(const std::string& script) {
  // The length is passed explicitly, so zero bytes inside the script, as in the zero byte case,
  // reach the reader.
  scanInstallScript(reinterpret_cast<const unsigned char*>(script.data()), static_cast<int>(script.size()));
}

void expectTable(const std::vector<Expected>& entries) {
  // The count and fileCount checks are ASSERTs so the loops never index entries the reader did not
  // fill; a failed ASSERT returns only from this helper.
  ASSERT_EQ(ScriptTable.count, static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const ScriptEntry& entry = ScriptTable.entries[i];
    EXPECT_EQ(entry.title, entries[i].title);
    EXPECT_EQ(entry.description, entries[i].description);
    EXPECT_EQ(entry.startPath, entries[i].startPath);
    ASSERT_EQ(entry.fileCount, static_cast<int32_t>(entries[i].files.size()));
    for (size_t k = 0; k < entries[i].files.size(); ++k) EXPECT_EQ(entry.filesToCopy[k], entries[i].files[k]);
  }
}

// The builder's script for a project of two applications with a separator between them.
std::string builderScript() {
  corvane::Project project;
  corvane::app_rec& demo = project.rec[0];
  demo.title.store("Demo");
  demo.description.store("Plays a demo");
  demo.fullpath.store("C:\\HOMEBREW\\");
  demo.apppath.store("demo");
  demo.elffile.store("demo.elf");
  demo.files[0].store("Data.bin");
  demo.files[1].store("level 2.dat");
  demo.nfiles = 2;
  corvane::app_rec& separator = project.rec[1];
  // This separator record yields no table entry: the expected table below has two entries for the
  // project's three records.
  separator.title.store(corvane::separator_title("Emulators"));
  separator.description.store("Old systems");
  corvane::app_rec& bare = project.rec[2];
  bare.title.store("  Lead blanks");
  // A description of one blank is expected to read back as empty.
  bare.description.store(" ");
  bare.fullpath.store("C:\\");
  bare.apppath.store("Tool");
  bare.elffile.store("run.elf");
  project.rec_count = 3;
  return corvane::install_script_text(project);
}

// The builder's script for an application whose title and description hold later lines that read
// as script text, as a project file edited by hand can give them.
std::string builderScriptOfTextsWithLineBreaks() {
  corvane::Project project;
  corvane::app_rec& demo = project.rec[0];
  // The expected entry keeps "Demo", "Plays" and the builder's start path, and none of the lines
  // after the breaks reach the table.
  demo.title.store("Demo\r_TITLE Injected");
  demo.description.store("Plays\r\n_CPY DEMO\\INJECTED.BIN\n_ELF EVIL\\EVIL.ELF");
  demo.apppath.store("demo");
  demo.elffile.store("demo.elf");
  project.rec_count = 1;
  return corvane::install_script_text(project);
}

// The title and start path lengths that the cut cases expect.
const std::string k40(40, 'T');
const std::string k255(255, 'c');

// In the comment case, one asterisk and 255 x come before the 45 bytes of "_TITLE Late" and 34 y;
// the last 45 bytes begin at offset 256, exactly at the keyword, so the title is "Late" and 34 y.
// In the CR LF case, the byte after "_ELF" is passed over and the value runs from the LF to the
// next CR.
const Case kCases[] = {
    {"builder output", builderScript(),
     {{"Demo", "Plays a demo", "DEMO\\DEMO.ELF", {"DEMO\\DATA.BIN", "DEMO\\LEVEL 2.DAT"}},
      {"  Lead blanks", "", "TOOL\\RUN.ELF", {}}}},
    {"builder output of texts with line breaks", builderScriptOfTextsWithLineBreaks(),
     {{"Demo", "Plays", "DEMO\\DEMO.ELF", {}}}},
    {"empty description keeps the next line",
     lines({"_TITLE A", "_DESCRIPTION ", "_ELF A\\A.ELF"}), {{"A", "", "A\\A.ELF", {}}}},
    {"title cut at 40, its rest scanned",
     lines({"_TITLE " + k40 + "_ELF Z\\Z.ELF", "_DESCRIPTION d"}), {{k40, "d", "Z\\Z.ELF", {}}}},
    {"title of 45 keeps 40", lines({"_TITLE " + k40 + "12345"}), {{k40, "", "", {}}}},
    {"second description line as comment",
     lines({"_TITLE A", "_DESCRIPTION first", "* second _TITLE B", "_ELF A\\A.ELF"}),
     {{"A", "first", "A\\A.ELF", {}}}},
    {"second description line with a keyword",
     lines({"_TITLE A", "_DESCRIPTION first", "see _CPY A\\README.TXT", "_ELF A\\A.ELF"}),
     {{"A", "first", "A\\A.ELF", {"A\\README.TXT"}}}},
    {"lower case is no keyword, mid-line keyword is",
     lines({"_TITLE A", "_title B", "junk_ELF MID\\RUN.ELF"}), {{"A", "", "MID\\RUN.ELF", {}}}},
    {"keyword inside a comment", lines({"* _TITLE Hidden _ELF H\\H.ELF", "_TITLE A"}), {{"A", "", "", {}}}},
    {"comment of 300: its last 45 scanned",
     "*" + std::string(255, 'x') + "_TITLE Late" + std::string(34, 'y') + "\r\n", {{"Late" + std::string(34, 'y'), "", "", {}}}},
    {"keyword followed by CR LF takes the next line",
     "_TITLE A\r\n_ELF\r\nAPP\\RUN.ELF\r\n", {{"A", "", "\nAPP\\RUN.ELF", {}}}},
    {"separator first and last",
     lines({"_SEPARATOR  Top", "_DESCRIPTION skipped _ELF X\\X.ELF", "_TITLE A", "_ELF A\\A.ELF", "_SEPARATOR  End",
            "_DESCRIPTION _CPY A\\LOST"}),
     {{"A", "", "A\\A.ELF", {}}}},
    {"separators only", lines({"* head", "_SEPARATOR  One", "_DESCRIPTION d"}), {}},
    {"values before the first title are dropped",
     lines({"_DESCRIPTION early", "_ELF E\\E.ELF", "_CPY E\\F", "_TITLE A"}), {{"A", "", "", {}}}},
    {"zero byte and bare CR end values",
     "_TITLE A\0junk\r_ELF A\\A.ELF\r_CPY A\\B"s, {{"A", "", "A\\A.ELF", {"A\\B"}}}},
    {"start path cut at 255, its rest scanned",
     lines({"_TITLE A", "_ELF " + k255 + "_CPY A\\X"}), {{"A", "", k255, {"A\\X"}}}},
    {"keyword at the very end", "_TITLE A\r\n_CPY", {{"A", "", "", {""}}}},
};

TEST(InstallScriptScan, FillsTheTableAsTheScanRulesSay) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every case scans into the same ScriptTable, so each scan must replace whatever the case
    // before left there.
    scan(c.script);
    expectTable(c.entries);
  }
}

TEST(InstallScriptScan, KeepsTheIconNames) {
  scan(lines({"_TITLE A", "_ICON icon.sys my icon.icn"}));
  EXPECT_STREQ(ScriptTable.entries[0].icon1, "icon.sys");
  EXPECT_STREQ(ScriptTable.entries[0].icon2, "my icon.icn");
}

TEST(InstallScriptScan, DropsWhatLiesPastTheTables) {
  std::string script;
  for (int i = 0; i < kMaxScriptEntries + 3; ++i)
    script += lines({"_TITLE App " + std::to_string(i), "_ELF APP" + std::to_string(i) + "\\RUN.ELF"});
  for (int k = 0; k < kMaxFilesToCopy + 5; ++k) script += lines({"_CPY LAST\\F" + std::to_string(k)});
  // The entry titled "App 49" comes last, so this test holds kMaxScriptEntries at 50; the _CPY
  // lines follow dropped entries and reach no kept one.
  scan(script);
  ASSERT_EQ(ScriptTable.count, kMaxScriptEntries);
  const ScriptEntry& last = ScriptTable.entries[kMaxScriptEntries - 1];
  EXPECT_STREQ(last.title, "App 49");
  EXPECT_STREQ(last.startPath, "APP49\\RUN.ELF") << "a dropped entry's values never reach the last one";
  EXPECT_EQ(last.fileCount, 0);
}

// The table holds every file the builder can give one application; one more is only counted.
TEST(InstallScriptScan, KeepsEveryFileOfTheBuildersLargestApplication) {
  // Ties the reader's file limit to the builder's, so the builder's largest application fits the
  // table.
  static_assert(kMaxFilesToCopy == corvane::kMaxFiles);
  corvane::Project project;
  corvane::app_rec& app = project.rec[0];
  app.title.store("Largest");
  app.apppath.store("big");
  app.elffile.store("big.elf");
  Expected expected{"Largest", "", "BIG\\BIG.ELF", {}};
  for (int k = 0; k < corvane::kMaxFiles; ++k) {
    const std::string number = std::to_string(k);
    app.files[static_cast<size_t>(k)].store("f" + number);
    // The builder's lower-case names "big" and "fN" are expected in upper case.
    expected.files.push_back("BIG\\F" + number);
  }
  app.nfiles = corvane::kMaxFiles;
  project.rec_count = 1;
  const std::string script = corvane::install_script_text(project);
  scan(script);
  expectTable({expected});

  // The extra _CPY raises fileCount past the table, while the last slot still holds F100, the
  // builder's last file; the extra name is counted but not stored.
  scan(script + lines({"_CPY BIG\\ONE MORE"}));
  EXPECT_EQ(ScriptTable.entries[0].fileCount, kMaxFilesToCopy + 1);
  EXPECT_STREQ(ScriptTable.entries[0].filesToCopy[kMaxFilesToCopy - 1], "BIG\\F100");
}

TEST(InstallScriptScan, ASecondReadStartsEveryEntryAfresh) {
  scan(lines({"_TITLE Old", "_DESCRIPTION old one", "_ELF OLD\\OLD.ELF", "_CPY OLD\\1", "_CPY OLD\\2", "_TITLE Two"}));
  // Marked installed so that the second scan can be seen to reset the status.
  ScriptTable.entries[0].status = kStatusInstalled;
  // This script has a single title, so the earlier second entry "Two" must no longer be counted.
  scan(lines({"_TITLE New", "_CPY NEW\\1"}));
  expectTable({{"New", "", "", {"NEW\\1"}}});
  EXPECT_EQ(ScriptTable.entries[0].status, kStatusNotInstalled);
}

}  // namespace
