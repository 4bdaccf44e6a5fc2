/*
 * Checks the project model's value rules. Paths split at their last backslash. Fixed-width text
 * fields pad with spaces once stored but hold NULs while never filled. A separator entry is known
 * from its title prefix alone. Derived paths join trimmed fields. Copying an entry is bounded by a
 * clamped file count. A new project starts with an empty default state.
 */
#include <gtest/gtest.h>

#include "core/app_rec.h"
#include "core/paths.h"
#include "core/project.h"

namespace corvane {
namespace {

TEST(Paths, SplitAtTheLastBackslash) {
  struct Case {
    const char* path;
    const char* leaf;
    const char* parent;
  };
  // A trailing backslash leaves an empty leaf and keeps the whole path as the parent. A path with
  // no backslash has an empty parent.
  const Case cases[] = {
      {"C:\\HOMEBREW\\GAME", "GAME", "C:\\HOMEBREW\\"},
      {"C:\\", "", "C:\\"},
      {"GAME", "GAME", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(leaf_name(c.path), c.leaf) << c.path;
    EXPECT_EQ(parent_path(c.path), c.parent) << c.path;
  }
}

TEST(FixedText, NeverFilledFieldsHoldNulsAndStoredOnesArePadded) {
  FixedText<40> title;
  EXPECT_EQ(title.padded(), std::string(40, '\0'));
  title.store("DEMO");
  EXPECT_EQ(title.padded(), "DEMO" + std::string(36, ' '));
  EXPECT_EQ(title.trimmed(), "DEMO");
  // Storing 45 characters in a 40-wide field keeps the first 40.
  title.store(std::string(45, 'x'));
  EXPECT_EQ(title.padded(), std::string(40, 'x'));
  // Trimming strips trailing spaces only, so the leading ones stay.
  title.store("  lead and trail  ");
  EXPECT_EQ(title.trimmed(), "  lead and trail");
}

TEST(FixedText, CountsCharactersNotBytes) {
  FixedText<5> field;
  // Each two-byte sequence counts as one character. Six characters in a 5-wide field keep five,
  // which is ten bytes.
  field.store("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // six accented letters
  EXPECT_EQ(field.padded(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
  // One character is padded with four spaces, six bytes in all.
  field.store("\xC3\xA9");
  EXPECT_EQ(field.padded(), "\xC3\xA9    ");
}

TEST(AppRec, SeparatorsAreKnownByTheirTitleAlone) {
  app_rec entry;
  entry.title.store(separator_title("Emulators"));
  EXPECT_EQ(entry.title.trimmed(), "|SEP| Emulators");
  EXPECT_TRUE(is_separator(entry));
  entry.title.store("|SEP|Games");  // saved by the editor: still a separator
  EXPECT_TRUE(is_separator(entry));
  // The match is case-sensitive, must begin at the first character and needs the whole tag.
  for (const char* title : {"|sep| x", " |SEP| x", "|SEP"}) {
    entry.title.store(title);
    EXPECT_FALSE(is_separator(entry)) << title;
  }
  EXPECT_FALSE(is_separator(app_rec{}));
}

TEST(AppRec, DerivedPathsUseTrimmedFields) {
  app_rec entry;
  entry.fullpath.store("C:\\HOMEBREW\\");
  entry.apppath.store("GAME");
  entry.elffile.store("game.elf");
  entry.files[0].store("data.bin");
  entry.nfiles = 1;
  // fullpath already ends in a backslash, so the folder is plain concatenation. File names are
  // joined with one backslash.
  EXPECT_EQ(application_folder(entry), "C:\\HOMEBREW\\GAME");
  EXPECT_EQ(start_file_path(entry), "C:\\HOMEBREW\\GAME\\game.elf");
  EXPECT_EQ(copy_file_path(entry, 0), "C:\\HOMEBREW\\GAME\\data.bin");
}

TEST(AppRec, CopyingTakesOnlyTheFilesInUse) {
  app_rec from;
  from.title.store("A");
  from.files[0].store("one");
  from.files[1].store("stale");
  from.nfiles = 1;
  app_rec to;
  to.files[1].store("kept");
  // Only the first nfiles files are copied, so slot 1 of the target keeps its own text.
  copy_entry(from, to);
  EXPECT_EQ(to.title, from.title);
  EXPECT_EQ(to.nfiles, 1);
  EXPECT_EQ(to.files[0].trimmed(), "one");
  EXPECT_EQ(to.files[1].trimmed(), "kept");
  // file_count clamps nfiles into 0 to kMaxFiles, so a copy with 500 stays inside the table.
  from.nfiles = 500;  // held within the table whatever a record says
  EXPECT_EQ(file_count(from), kMaxFiles);
  copy_entry(from, to);
  from.nfiles = -3;
  EXPECT_EQ(file_count(from), 0);
}

TEST(Project, StartsEmpty) {
  const Project project;
  // There are 101 slots, and the last, index 100, starts as a default entry.
  EXPECT_EQ(project.rec.size(), 101u);
  EXPECT_EQ(project.rec_tmp.size(), 101u);
  EXPECT_EQ(project.rec_count, 0);
  EXPECT_EQ(project.make_mode, kMakeDisc);
  EXPECT_TRUE(project.pen_drive.empty());
  EXPECT_EQ(project.rec[100], app_rec{});
  EXPECT_TRUE(project.can_add());
}

}  // namespace
}  // namespace corvane
