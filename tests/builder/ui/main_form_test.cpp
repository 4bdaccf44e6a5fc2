/*
 * Tests the project window. They cover which entry commands are enabled, the message each command
 * shows without a selection, removal after a question, moving entries up and down, and editing a
 * separator's title through the prompt, including the prompt's refusals. They also cover the full
 * table, starting the disc build, and the modal windows the window opens. Entries are added
 * through the fixture, and project.rec is read directly to see what the window did. Modal windows
 * are driven from when_modal callbacks, which run while the click that opened them is still in
 * progress.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "builder_fixture.h"
#include "ui/add_form.h"
#include "ui/file_list.h"

namespace corvane::ui {
namespace {

constexpr MessageStyle kError = Buttons::Ok | Icon::Critical;

// Equal in every field that is read: positions of `files` from nfiles on are not.
bool same_entry(const app_rec& a, const app_rec& b) {
  // Both entries are copied, so clearing slots leaves the originals untouched. The same slots are
  // cleared in both copies, from a's file count up to kMaxFiles.
  app_rec a_used = a;
  app_rec b_used = b;
  for (int k = file_count(a); k < kMaxFiles; ++k) a_used.files[k] = b_used.files[k] = {};
  return a_used == b_used;
}

class MainFormTest : public BuilderFixture {
 protected:
  // The three entries carry 1, 2 and 0 extra files, so a moved or removed entry can be recognised
  // by its file count as well as its title.
  void add_three() {
    add_entry("ONE", "C:\\HB\\ONE", "one.elf", {"a.bin"});
    add_entry("TWO", "C:\\HB\\TWO", "two.elf", {"b.bin", "c.bin"});
    add_entry("THREE", "C:\\HB\\THREE", "three.elf");
  }
  QString shown(const char* label) {
    return main->findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  // After a refill with nothing selected, every detail label is empty and List2 has no rows.
  void expect_no_details() {
    for (const char* detail : {"title", "fullpath", "apppath", "description", "elffile"})
      EXPECT_EQ(shown(detail), "") << detail;
    EXPECT_EQ(main->findChild<QListWidget*>("List2")->count(), 0);
  }
  // Command4 sets the expected state; each of the others must match it, and any that differs is
  // reported by name.
  bool entry_commands_enabled() {
    const bool first = button(main.get(), "Command4")->isEnabled();
    for (const char* name : {"Command5", "Command6", "Command8"})
      EXPECT_EQ(button(main.get(), name)->isEnabled(), first) << name;
    return first;
  }
};

TEST_F(MainFormTest, StartsEmptyWithTheEntryCommandsDisabled) {
  EXPECT_EQ(main->windowTitle(),
            "  CORVANE 1.0   PC" + QString(50, ' ') + "https://corvane.example.org/");
  EXPECT_EQ(main->list1().count(), 0);
  EXPECT_FALSE(entry_commands_enabled());
  EXPECT_FALSE(main->separator().isVisible());
  EXPECT_EQ(button(main.get(), "Command8")->toolTip(), "Make VORPALINE Cd Image");
}

// There are entries but no row is selected, so each command shows only its own error. Nothing is
// removed and no editor opens.
TEST_F(MainFormTest, SelectionCommandsWithoutSelectionSayWhatIsMissing) {
  add_three();
  const struct {
    const char* button;
    const char* message;
  } cases[] = {
      {"Command5", "Please select an Application to modify"},
      {"Command6", "Please select an Application to delete"},
      {"Command2", "Please select an Application to move up"},
      {"Command3", "Please select an Application to down"},
  };
  for (const auto& c : cases) {
    // The messages are cleared before each click, so expect_only_message sees only that command's
    // message.
    msgbox.clear();
    click(main.get(), c.button);
    expect_only_message(c.message, kError, "Error");
  }
  EXPECT_EQ(project.rec_count, 3);
  EXPECT_EQ(editor(), nullptr);
}

// With a single entry, up and down both refuse with the same texts as when nothing is selected.
TEST_F(MainFormTest, UpAndDownRefuseToMoveTheOnlyEntry) {
  add_entry("ONLY", "C:\\HB\\ONLY", "only.elf");
  select_row(0);
  click(main.get(), "Command2");
  click(main.get(), "Command3");
  ASSERT_EQ(msgbox.shown().size(), 2u);
  EXPECT_EQ(msgbox.shown()[0].text, "Please select an Application to move up");
  EXPECT_EQ(msgbox.shown()[1].text, "Please select an Application to down");
}

TEST_F(MainFormTest, RemovingTheOnlyEntryAsksThenDisablesTheEntryCommands) {
  add_entry("DEMO", "C:\\HB\\DEMO", "demo.elf");
  EXPECT_TRUE(entry_commands_enabled());
  select_row(0);
  msgbox.add_answer(Answer::Cancel);
  click(main.get(), "Command6");
  // The question pads the title with 36 spaces. Answering Cancel keeps both the entry and its row.
  expect_only_message("Are you sure to remove DEMO" + std::string(36, ' '),
                      Buttons::OkCancel | Icon::None, "Are you sure??");
  EXPECT_EQ(project.rec_count, 1);
  EXPECT_EQ(main->list1().count(), 1);

  msgbox.add_answer(Answer::Ok);
  click(main.get(), "Command6");
  EXPECT_EQ(project.rec_count, 0);
  EXPECT_EQ(main->list1().count(), 0);
  EXPECT_FALSE(entry_commands_enabled());
}

TEST_F(MainFormTest, RemovalKeepsTheOtherEntriesInOrderAndSelectsNothing) {
  add_three();
  select_row(0);
  ASSERT_EQ(shown("title").trimmed(), "ONE");
  click(main.get(), "Command6");
  ASSERT_EQ(project.rec_count, 2);
  EXPECT_EQ(project.rec[0].title.trimmed(), "TWO");
  EXPECT_EQ(project.rec[1].title.trimmed(), "THREE");
  // An nfiles of 2 shows that TWO moved into slot 0 with its files.
  EXPECT_EQ(project.rec[0].nfiles, 2);
  EXPECT_TRUE(main->list1().selectedItems().isEmpty());
  expect_no_details();
}

TEST_F(MainFormTest, UpOnTheSecondOfThreeSwapsWholeEntriesAndShowsTheMovedOne) {
  add_three();
  // Copies are taken before the move and compared through same_entry, so unused file slots do not
  // count.
  const app_rec one = project.rec[0];
  const app_rec two = project.rec[1];
  select_row(1);
  click(main.get(), "Command2");
  EXPECT_TRUE(msgbox.shown().empty());
  EXPECT_TRUE(same_entry(project.rec[0], two));
  EXPECT_TRUE(same_entry(project.rec[1], one));
  EXPECT_EQ(project.rec[2].title.trimmed(), "THREE");
  // The selection follows the moved entry to index 0.
  EXPECT_EQ(main->entries().selected_index(), 0);
  EXPECT_EQ(main->list1().item(0)->text(), QString::fromStdString(two.title.padded()));
  EXPECT_EQ(shown("title"), QString::fromStdString(two.title.padded()));
  EXPECT_EQ(shown("fullpath"), QString::fromStdString(two.fullpath.padded()));
  const auto* list2 = main->findChild<QListWidget*>("List2");
  ASSERT_EQ(list2->count(), 2);
  // The rows of List2 have a fixed width of 256: "c.bin" is 5 characters plus 251 spaces.
  EXPECT_EQ(list2->item(1)->text(), "c.bin" + QString(251, ' '));
}

TEST_F(MainFormTest, DownOnTheFirstMovesItSecond) {
  add_three();
  select_row(0);
  click(main.get(), "Command3");
  EXPECT_EQ(project.rec[0].title.trimmed(), "TWO");
  EXPECT_EQ(project.rec[1].title.trimmed(), "ONE");
  EXPECT_EQ(main->entries().selected_index(), 1);
  EXPECT_EQ(shown("elffile"), QString::fromStdString(project.rec[1].elffile.padded()));
}

TEST_F(MainFormTest, EditOfASeparatorChangesItsTextThroughThePrompt) {
  add_three();
  // store() writes a separator title into the record, and reload_rec refills the list from
  // project.rec.
  project.rec[1].title.store("|SEP| Games");
  main->reload_rec();
  select_row(1);
  ASSERT_EQ(shown("title").trimmed(), "|SEP| Games");
  when_modal([](QWidget* prompt) {
    auto* text = prompt->findChild<QLineEdit*>("Text1");
    // The prompt shows the title without its "|SEP| " prefix, and the typed keys append to it.
    EXPECT_EQ(text->text(), "Games");
    QTest::keyClicks(text, " and Tools");
    prompt->findChild<QPushButton*>("Command1")->click();
  });
  click(main.get(), "Command5");
  // The stored title is padded to 40: "|SEP| Games and Tools" is 21 characters plus 19 spaces.
  EXPECT_EQ(project.rec[1].title.padded(), "|SEP| Games and Tools" + std::string(19, ' '));
  EXPECT_EQ(project.rec[1].description.trimmed(), "about TWO");
  EXPECT_EQ(main->list1().item(1)->text().trimmed(), "|SEP| Games and Tools");
  EXPECT_EQ(editor(), nullptr);
  expect_no_details();  // the refilled list has nothing selected

  select_row(1);
  // Command2 closes the prompt and leaves the title as it was.
  when_modal([](QWidget* prompt) { prompt->findChild<QPushButton*>("Command2")->click(); });
  click(main.get(), "Command5");
  EXPECT_EQ(project.rec[1].title.trimmed(), "|SEP| Games and Tools");
}

// The prompt refuses at OK a text the files cannot hold, or one that holds "_TITLE", after which
// the console's reader would start an application wherever it stands. It stays open with the text
// as typed; a text it takes then goes in.
TEST_F(MainFormTest, ThePromptRefusesATextItCannotWriteAndKeepsItAsTyped) {
  // In each case OK is refused and the prompt stays open with the text as typed. The message names
  // the whole title, prefix included.
  const struct {
    QString typed;
    std::string message;
  } cases[] = {
      {QString::fromUtf8("Narz\u0119dzia"),
       "The title \"|SEP| Narz\u0119dzia\" cannot be written: \"\u0119\" is outside Windows-1252."},
      {"GAME_TITLES",
       "The title \"|SEP| GAME_TITLES\" cannot be written: \"_TITLE\" in a separator would start an application "
       "on the console."},
  };
  add_three();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The title is reset on each pass, because the previous pass stored "GAME TITLES".
    project.rec[1].title.store("|SEP| Games");
    main->reload_rec();
    select_row(1);
    msgbox.clear();
    when_modal([&](QWidget* prompt) {
      auto* text = prompt->findChild<QLineEdit*>("Text1");
      text->setText(c.typed);
      prompt->findChild<QPushButton*>("Command1")->click();
      EXPECT_TRUE(prompt->isVisible());
      EXPECT_EQ(text->text(), c.typed);
      expect_only_message(c.message, kError, "Error");
      msgbox.clear();
      // This text is plain ASCII and holds no "_TITLE", so OK takes it and no further message
      // appears.
      text->setText("GAME TITLES");
      prompt->findChild<QPushButton*>("Command1")->click();
    });
    click(main.get(), "Command5");
    EXPECT_TRUE(msgbox.shown().empty());
    EXPECT_EQ(project.rec[1].title.trimmed(), "|SEP| GAME TITLES");
  }
}

TEST_F(MainFormTest, AddIsRefusedWhenTheTableIsFull) {
  // Setting the count alone is enough for Add to refuse, and no editor opens.
  project.rec_count = kTableSlots;
  click(main.get(), "Command1");
  expect_only_message("The project is full: remove an Application before adding another", kError,
                      "Error");
  EXPECT_EQ(editor(), nullptr);
  EXPECT_TRUE(main->isVisible());
}

TEST_F(MainFormTest, MakeBinStartsTheDiscBuildOnlyWithEntries) {
  project.make_mode = kMakePen;
  // Command8 is still disabled with no entries. Once enabled by hand, a click sets the disc mode
  // but starts no build while the table is empty.
  click(main.get(), "Command8");  // disabled button: nothing happens
  main->findChild<QPushButton*>("Command8")->setEnabled(true);
  click(main.get(), "Command8");
  EXPECT_EQ(project.make_mode, kMakeDisc);
  EXPECT_TRUE(builds.empty());
  add_entry("DEMO", "C:\\HB\\DEMO", "demo.elf");
  click(main.get(), "Command8");
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0].make_mode, kMakeDisc);
  EXPECT_TRUE(main->isVisible());
}

TEST_F(MainFormTest, AboutAndHomebrewPenOpenTheirModalWindows) {
  // Command7 opens Form5 and Command10 opens Form2. The hook records each window's object name and
  // closes it, so the click can return.
  for (const auto& [command, window] :
       {std::pair{"Command7", "Form5"}, std::pair{"Command10", "Form2"}}) {
    QString seen;
    when_modal([&seen](QWidget* modal) {
      seen = modal->objectName();
      modal->close();
    });
    click(main.get(), command);
    EXPECT_EQ(seen, window);
  }
}

}  // namespace
}  // namespace corvane::ui
