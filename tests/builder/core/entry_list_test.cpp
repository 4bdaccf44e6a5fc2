/*
 * Tests reload_rec and reorder, which keep the project's entry table in step with a fake list box
 * whose items carry a text and an integer tag. Each test loads entries, moves or removes items as
 * the window would, calls reorder, and checks that whole entries followed their items. Where tags
 * are missing, items are matched by title, compared case-sensitively with trailing blanks ignored.
 */
#include "core/entry_list.h"

#include <gtest/gtest.h>

#include "fake_controls.h"

namespace corvane {
namespace {

using testing::append;
using testing::FakeEntryCommands;
using testing::FakeEntryList;
using testing::make_app;
using testing::make_separator;
using testing::same_entry;

using Changes = std::vector<std::pair<EntryCommand, bool>>;

// The four commands in the order reload_rec is expected to set them.
Changes all_set(bool enabled) {
  return {{EntryCommand::MakePen, enabled}, {EntryCommand::Edit, enabled},
          {EntryCommand::Remove, enabled}, {EntryCommand::MakeBin, enabled}};
}

class EntryListTest : public ::testing::Test {
 protected:
  // Three applications with distinct titles, loaded into the list.
  void load_three() {
    append(project, make_app("Alpha", "ALPHA", {"a1", "a2"}));
    append(project, make_app("Beta", "BETA", {"b1"}));
    append(project, make_app("Gamma", "GAMMA"));
    reload();
  }
  void reload() {
    commands.changes.clear();
    reload_rec(project, list, commands);
  }
  // What REMOVE does after taking the item out of the list.
  void remove_item(int index) {
    list.remove(index);
    reorder(project, list);
    --project.rec_count;
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (int i = 0; i < project.rec_count; ++i) out.push_back(project.rec[i].title.trimmed());
    return out;
  }

  Project project;
  FakeEntryList list;
  FakeEntryCommands commands;
};

TEST_F(EntryListTest, ReloadListsFullTitlesAndSetsTheCommands) {
  reload();
  EXPECT_TRUE(list.items.empty());
  EXPECT_EQ(commands.changes, all_set(false));
  append(project, make_app("Demo", "DEMO"));
  reload();
  ASSERT_EQ(list.count(), 1);
  // The title is shown padded to 40 characters.
  EXPECT_EQ(list.item_text(0), "Demo" + std::string(36, ' '));
  EXPECT_EQ(commands.changes, all_set(true));
}

TEST_F(EntryListTest, SwapExchangesWholeEntries) {
  load_three();
  // Copies are taken before the swap so that whole entries can be compared after it.
  const app_rec alpha = project.rec[0], beta = project.rec[1], gamma = project.rec[2];
  list.swap(0, 1);
  reorder(project, list);
  EXPECT_TRUE(same_entry(project.rec[0], beta));
  EXPECT_EQ(project.rec[1].title, alpha.title);
  EXPECT_EQ(project.rec[1].nfiles, 2);
  EXPECT_EQ(project.rec[1].files[1].trimmed(), "a2");
  EXPECT_TRUE(same_entry(project.rec[2], gamma));
  EXPECT_EQ(project.rec_count, 3);
}

TEST_F(EntryListTest, RemovalKeepsTheOthersInOrder) {
  load_three();
  const app_rec beta = project.rec[1], gamma = project.rec[2];
  remove_item(0);
  EXPECT_EQ(project.rec_count, 2);
  EXPECT_TRUE(same_entry(project.rec[0], beta));
  EXPECT_TRUE(same_entry(project.rec[1], gamma));
}

TEST_F(EntryListTest, TitlesMatchCaseSensitivelyAndWithoutTrailingBlanks) {
  append(project, make_app("demo", "LOWER"));
  append(project, make_app("Demo", "UPPER"));
  reload();
  // With tags set to -1, "Demo   " matches the entry titled "Demo" once trailing blanks are
  // dropped, and "demo" matches the other.
  list.items[0].text = "Demo   ";  // typed differently, tags lost
  list.items[1].text = "demo";
  list.items[0].tag = list.items[1].tag = -1;
  reorder(project, list);
  EXPECT_EQ(project.rec[0].apppath.trimmed(), "UPPER");
  EXPECT_EQ(project.rec[1].apppath.trimmed(), "LOWER");
}

TEST_F(EntryListTest, SeparatorsMoveLikeAnyEntry) {
  append(project, make_app("Alpha", "ALPHA"));
  append(project, make_separator("Emulators", "Old systems"));
  reload();
  list.swap(0, 1);  // Up on the separator
  reorder(project, list);
  EXPECT_EQ(titles(), (std::vector<std::string>{"|SEP| Emulators", "Alpha"}));
  EXPECT_EQ(project.rec[0].description.trimmed(), "Old systems");
}

TEST_F(EntryListTest, EntriesOfEqualTitlesKeepTheirOwnContents) {
  append(project, make_app("Same", "FIRST", {"f"}));
  append(project, make_app("Same  ", "SECOND", {"s1", "s2"}));
  append(project, make_app("Other", "OTHER"));
  reload();
  list.swap(0, 1);
  reorder(project, list);
  EXPECT_EQ(project.rec[0].apppath.trimmed(), "SECOND");
  EXPECT_EQ(project.rec[0].nfiles, 2);
  EXPECT_EQ(project.rec[1].apppath.trimmed(), "FIRST");
  // reorder gave the items new tags matching their new positions, so this swap acts on the updated
  // order.
  list.swap(1, 2);  // tags were renewed: the next move works on the new order
  reorder(project, list);
  EXPECT_EQ(project.rec[2].apppath.trimmed(), "FIRST");
  remove_item(0);  // removes SECOND, not the first entry titled "Same"
  ASSERT_EQ(project.rec_count, 2);
  EXPECT_EQ(project.rec[0].apppath.trimmed(), "OTHER");
  EXPECT_EQ(project.rec[1].apppath.trimmed(), "FIRST");
}

TEST_F(EntryListTest, NoEntryIsLostOrDoubledWhateverTheListSays) {
  load_three();
  list.items = {{"Gamma", -1}, {"Gamma", -1}, {"Unknown", 7}};
  reorder(project, list);
  // Gamma is matched once; its duplicate and the unknown tag match nothing, and the unmatched
  // Alpha and Beta follow in their old order.
  EXPECT_EQ(titles(), (std::vector<std::string>{"Gamma", "Alpha", "Beta"}));
  // Tags are renumbered to the items' positions.
  for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.item_tag(i), i);
}

}  // namespace
}  // namespace corvane
