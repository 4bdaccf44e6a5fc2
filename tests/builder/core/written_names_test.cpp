// Names with no Windows-1252 form, or with a control character, against each step that writes
// names into the system's files and media: MAKE BIN, MAKE PEN, SAVE and MAKE HOMEBREW PEN refuse
// them by name and touch nothing. Names that the code page holds, outside ASCII too, take the
// whole road byte for byte.
#include "core/written_names.h"

#include <gtest/gtest.h>

#include "build_fixture.h"
#include "core/bas_iso.h"
#include "core/install_script.h"
#include "core/project_files.h"
#include "core/record_file.h"
#include "fake_controls.h"
#include "platform/scripted_image_reader.h"
#include "recording_progress.h"

namespace corvane {
namespace {

using testing::BuildFixture;
using testing::read_tree;
using testing::Tree;

enum class Step { make_bin, make_pen, save, homebrew_pen };

// Where a name stands: in an application's fields, and in the image's path for MAKE HOMEBREW PEN.
enum class Place { source_folder, application_folder, start_file, file_to_copy };

struct Name {
  const char* what;
  Place place;
  std::string text;
  std::string shown;  // as the box shows it
};

const Name kNames[] = {
    {"JapaneseFolder", Place::application_folder, "\u30a2\u30d7\u30ea", "\u30a2\u30d7\u30ea"},  // アプリ
    {"JapaneseSourceFolder", Place::source_folder, "\u65e5\u672c", "\u65e5\u672c"},                // 日本
    {"PolishFileName", Place::file_to_copy, "\u0142\u00f3d\u017a.txt", "\u0142\u00f3d\u017a.txt"},  // łódź.txt
    {"Emoji", Place::start_file, "\U0001F3AE.elf", "\U0001F3AE.elf"},                                // a game controller
    // a carriage return would end the install script's line and start another entry
    {"CarriageReturn", Place::application_folder, "EVIL\r_TITLE Injected", "EVIL?_TITLE Injected"},
    {"Delete", Place::start_file, "GA\x7fME.ELF", "GA?ME.ELF"},
    {"C1Control", Place::file_to_copy, "a\u009b" "31m.txt", "a?31m.txt"},
    {"RightToLeftOverride", Place::application_folder, "GAME\u202eFLE", "GAME?FLE"},  // no code-page form
};

struct Case {
  Step step;
  Name name;
};

std::string step_and_name(const Case& c) {
  const char* steps[] = {"MakeBin", "MakePen", "Save", "HomebrewPen"};
  return std::string(steps[static_cast<int>(c.step)]) + "With" + c.name.what;
}
std::string case_name(const ::testing::TestParamInfo<Case>& info) { return step_and_name(info.param); }
void PrintTo(const Case& c, std::ostream* out) { *out << step_and_name(c); }

std::vector<Case> every_step_with_every_name() {
  std::vector<Case> cases;
  for (Step step : {Step::make_bin, Step::make_pen, Step::save, Step::homebrew_pen})
    for (const Name& name : kNames) cases.push_back({step, name});
  return cases;
}

class WrittenNames : public BuildFixture, public ::testing::WithParamInterface<Case> {
 protected:
  WrittenNames() {
    drives.put("C:\\CORVANE\\tmpdir\\left.txt", "left over from an earlier build");
    drives.put("C:\\CORVANE\\corvane.bin", "earlier image");
    drives.put("c:\\PROJ\\DEMO.KST", "earlier project file");
    drives.put("c:\\PROJ\\DEMO.KST.dat", "earlier records");
  }

  // One application under c:\HB\Game with its start file and one file to copy, with `name` in its
  // place; every file it names is on c:.
  static Project project_with(const Name& name) {
    app_rec app = testing::make_app("Game", "Game", {"data.txt"});
    app.fullpath.store("c:\\HB\\");
    if (name.place == Place::source_folder) app.fullpath.store("c:\\" + name.text + "\\");
    if (name.place == Place::application_folder) app.apppath.store(name.text);
    if (name.place == Place::start_file) app.elffile.store(name.text);
    if (name.place == Place::file_to_copy) app.files[0].store(name.text);
    Project project;
    testing::append(project, app);
    project.pen_drive = "e:";
    return project;
  }
  // The name as the refusal gives it: the field that holds it.
  static std::string refused(const Name& name) {
    return name.place == Place::source_folder ? "c:\\" + name.shown + "\\" : name.shown;
  }
  static std::string image_path(const Name& name, const std::string& text) {
    const bool folder = name.place == Place::source_folder || name.place == Place::application_folder;
    return "c:\\IMAGES\\" + text + (folder ? "\\T1.ISO" : ".iso");
  }
  static std::string image_path(const Name& name) { return image_path(name, name.text); }

  void put_sources(const Project& project) {
    const app_rec& app = project.rec[0];
    drives.put(start_file_path(app), "elf");
    drives.put(copy_file_path(app, 0), "data");
  }

  ScriptedImageReader reader;
  testing::RecordingStatus status;
  testing::RecordingBar bar;
};

TEST_P(WrittenNames, TheStepRefusesTheNameByNameAndTouchesNothing) {
  const auto& [step, name] = GetParam();
  Project project = project_with(name);
  put_sources(project);
  drives.put(image_path(name), "image");
  const Tree before = both_drives();

  if (step == Step::make_bin || step == Step::make_pen) {
    project.make_mode = step == Step::make_pen ? kMakePen : kMakeDisc;
    build(project);
    EXPECT_TRUE(processes.started().empty());
    EXPECT_TRUE(window.events.empty());
  } else if (step == Step::save) {
    EXPECT_FALSE(save_project(project, "c:\\PROJ\\DEMO.KST", fs, messages));
  } else {
    basISO module(reader, fs, messages, [] {});
    std::string dest = "e:\\";
    EXPECT_FALSE(module.ExtractImage(dest, image_path(name), status, bar));
    EXPECT_TRUE(reader.calls.empty());
  }

  // The image is read, not written.
  const std::string refusal = step == Step::homebrew_pen ? "\" cannot be read" : "\" cannot be written";
  const std::string shown = step == Step::homebrew_pen ? image_path(name, name.shown) : refused(name);
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            "The name \"" + shown + refusal + ": it has characters outside Windows-1252 or control characters.");
  EXPECT_EQ(messages.shown()[0].style, Buttons::Ok | Icon::Critical);
  EXPECT_EQ(messages.shown()[0].title, "Error");
  EXPECT_EQ(both_drives(), before);
}

INSTANTIATE_TEST_SUITE_P(EachStep, WrittenNames, ::testing::ValuesIn(every_step_with_every_name()), case_name);

// Titles and descriptions, of applications and of separators, follow the names' rule, line by
// line: the box names the first character that has none.
enum class Field { title, description, separator_text, separator_description };

struct Text {
  const char* what;
  Field field;
  std::string text;
  std::string refusal;
};

const Text kTexts[] = {
    {"PolishTitle", Field::title, "Gra \u0141\u00f3d\u017a \U0001F3AE \u30a2\u30d7\u30ea",
     "The title \"Gra \u0141\u00f3d\u017a \U0001F3AE \u30a2\u30d7\u30ea\" cannot be written: \"\u0141\" is outside "
     "Windows-1252."},
    {"PolishDescription", Field::description, "opis \u017c",
     "The description \"opis \u017c\" cannot be written: \"\u017c\" is outside Windows-1252."},
    {"EmojiOnASecondLine", Field::description, "Eat\r\n\U0001F3AE",
     "The description \"Eat??\U0001F3AE\" cannot be written: \"\U0001F3AE\" is outside Windows-1252."},
    {"EscapeInTitle", Field::title, "\x1b[2JSnake",
     "The title \"?[2JSnake\" cannot be written: U+001B is a control character."},
    {"DeleteInDescription", Field::description, "Eat\x7f",
     "The description \"Eat?\" cannot be written: U+007F is a control character."},
    {"C1ControlInTitle", Field::title, "Sn\u0085ake",
     "The title \"Sn?ake\" cannot be written: U+0085 is a control character."},
    {"OverrideInDescription", Field::description, "\u202eEat",
     "The description \"?Eat\" cannot be written: U+202E is outside Windows-1252."},
    {"SeparatorText", Field::separator_text, "Narz\u0119dzia",
     "The title \"|SEP| Narz\u0119dzia\" cannot be written: \"\u0119\" is outside Windows-1252."},
    {"SeparatorDescription", Field::separator_description, "Przydatne \u017c",
     "The description \"Przydatne \u017c\" cannot be written: \"\u017c\" is outside Windows-1252."},
};

struct TextCase {
  Step step;
  Text text;
};

std::string step_and_text(const TextCase& c) {
  const char* steps[] = {"MakeBin", "MakePen", "Save"};
  return std::string(steps[static_cast<int>(c.step)]) + "With" + c.text.what;
}
void PrintTo(const TextCase& c, std::ostream* out) { *out << step_and_text(c); }

std::vector<TextCase> every_step_with_every_text() {
  std::vector<TextCase> cases;
  for (Step step : {Step::make_bin, Step::make_pen, Step::save})
    for (const Text& text : kTexts) cases.push_back({step, text});
  return cases;
}

class WrittenTexts : public BuildFixture, public ::testing::WithParamInterface<TextCase> {
 protected:
  WrittenTexts() {
    drives.put("C:\\CORVANE\\tmpdir\\left.txt", "left over from an earlier build");
    drives.put("c:\\PROJ\\DEMO.KST", "earlier project file");
    drives.put("c:\\PROJ\\DEMO.KST.dat", "earlier records");
  }

  // The small project with `text` in its place: the first application's or the separator's.
  static Project project_with(const Text& text) {
    Project project = small_project();
    project.pen_drive = "e:";
    app_rec& snake = project.rec[0];
    app_rec& separator = project.rec[1];
    if (text.field == Field::title) snake.title.store(text.text);
    if (text.field == Field::description) snake.description.store(text.text);
    if (text.field == Field::separator_text) separator.title.store(separator_title(text.text));
    if (text.field == Field::separator_description) separator.description.store(text.text);
    return project;
  }
};

TEST_P(WrittenTexts, TheStepRefusesTheTextByItsCharacterAndTouchesNothing) {
  const auto& [step, text] = GetParam();
  Project project = project_with(text);
  const Tree before = both_drives();
  if (step == Step::save) {
    EXPECT_FALSE(save_project(project, "c:\\PROJ\\DEMO.KST", fs, messages));
  } else {
    project.make_mode = step == Step::make_pen ? kMakePen : kMakeDisc;
    build(project);
    EXPECT_TRUE(processes.started().empty());
    EXPECT_TRUE(window.events.empty());
  }
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text, text.refusal);
  EXPECT_EQ(messages.shown()[0].style, Buttons::Ok | Icon::Critical);
  EXPECT_EQ(messages.shown()[0].title, "Error");
  EXPECT_EQ(both_drives(), before);
}

INSTANTIATE_TEST_SUITE_P(EachStep, WrittenTexts, ::testing::ValuesIn(every_step_with_every_text()),
                         [](const auto& info) { return step_and_text(info.param); });

// Line breaks pass, as a description holds them, also a lone CR in a title from a project file
// edited by hand, and so do the zero bytes of a field never filled. The install script takes each text up to its first break; the project file keeps
// it whole.
class LineBreaks : public BuildFixture {};

TEST_F(LineBreaks, TextsWithThemBuildWithTheirFirstLinesAndSaveWhole) {
  Project project = small_project();
  project.rec[0].title.store("Snake\r_TITLE Injected");
  project.rec[0].description.store("Eat the apples\r\n_CPY SNAKE\\INJECTED.BIN");
  project.rec[1].description.store("Handy things\n* and more");
  app_rec unfilled;  // a separator whose description field was never filled: zero bytes
  unfilled.title.store(separator_title("Later"));
  testing::append(project, unfilled);
  project.make_mode = kMakePen;
  project.pen_drive = "e:";
  build(project);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  std::string script = small_install_script();
  script.insert(script.size() - 2, "_SEPARATOR  Later\r\n_DESCRIPTION \r\n");
  EXPECT_EQ(drives.contents("e:\\INSTALL.DAT"), script);

  messages.clear();
  ASSERT_TRUE(save_project(project, "c:\\HOMEBREW\\DEMO.KST", fs, messages));
  const std::string records = drives.contents("c:\\HOMEBREW\\DEMO.KST.dat");
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_TRUE(testing::same_entry(decode_record(records.substr(i * kRecordLength, kRecordLength)), project.rec[i]));
}

// An application named in the code page outside ASCII: c:\Frühling\Café holds its start file
// Ægir.elf and the files to copy "déjà vu.txt" and €uro.dat.
class CodePageNames : public BuildFixture {
 protected:
  struct File {
    std::string name;
    std::string on_medium;  // upper-cased, as the host names it
  };

  CodePageNames() {
    const File files[] = {{"\u00c6gir.elf", "\u00c6GIR.ELF"},
                          {"d\u00e9j\u00e0 vu.txt", "D\u00c9J\u00c0 VU.TXT"},
                          {"\u20acuro.dat", "\u20acURO.DAT"}};
    app_rec app = testing::make_app("Caf\u00e9 \u00c6gir", "Caf\u00e9", {files[1].name, files[2].name});
    app.fullpath.store("c:\\Fr\u00fchling\\");
    app.elffile.store(files[0].name);
    testing::append(project, app);
    project.pen_drive = "e:";
    for (const File& file : files) {
      const std::string source = application_folder(app) + "\\" + file.name;
      drives.put(source, testing::pattern(1500, static_cast<int>(file.name.size())));
      on_medium["CAF\u00c9/" + file.on_medium] = drives.contents(source);
    }
    on_medium["CAF\u00c9"] = "<folder>";
    on_medium["INSTALL.DAT"] = script_head() +
                               "_TITLE Caf\xE9 \xC6gir\r\n"
                               "_DESCRIPTION About Caf\xE9 \xC6gir\r\n"
                               "_ELF CAF\xC9\\\xC6GIR.ELF\r\n"
                               "_CPY CAF\xC9\\D\xC9J\xC0 VU.TXT\r\n"
                               "_CPY CAF\xC9\\\x80URO.DAT\r\n"
                               "\r\n";
  }

  Project project;
  Tree on_medium;  // what the medium holds besides the disc program
};

TEST_F(CodePageNames, TheyBuildADiscAndAPenByteForByte) {
  Tree staged;
  processes.run = [this, &staged](const ProcessCommand&) {
    staged = read_tree(drives.host("C:\\CORVANE\\tmpdir"));
    drives.put("C:\\CORVANE\\corvane.bin", "image");
    return ProcessEnd(0);
  };
  messages.add_answer(Answer::Yes);
  build(project);
  EXPECT_EQ(message_texts(), (std::vector<std::string>{"ALL FILE IS READY. Do you want to make .CUE + .BIN image file?",
                                                       "ISO CREATED"}));
  for (const auto& [name, bytes] : on_medium) EXPECT_EQ(staged[name], bytes) << name;
  EXPECT_NE(staged["corvane.lua"].find("{ \"\xC6GIR.ELF\",   PLAIN_FILE,  \"CAF\xC9\\\\\xC6GIR.ELF\" },"),
            std::string::npos);

  messages.clear();
  project.make_mode = kMakePen;
  build(project);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  on_medium["corvane.elf"] = tool.at("corvane.elf");
  EXPECT_EQ(read_tree(drives.e_root()), on_medium);
}

TEST_F(CodePageNames, TheySaveByteForByteAndLoadBackWhole) {
  ASSERT_TRUE(save_project(project, "c:\\Fr\u00fchling\\\u00c9t\u00e9.kst", fs, messages));
  EXPECT_EQ(drives.contents("c:\\Fr\u00fchling\\\u00c9t\u00e9.kst"), "c:\\Fr\xFChling\\\xC9t\xE9.kst.dat\r\n 1\r\n");
  const std::string records = drives.contents("c:\\Fr\u00fchling\\\u00c9t\u00e9.kst.dat");
  ASSERT_EQ(records.size(), kRecordFileLength);
  EXPECT_EQ(records.substr(240, 13), "c:\\Fr\xFChling\\ ");
  EXPECT_EQ(records.substr(496, 5), "Caf\xE9 ");
  EXPECT_EQ(records.substr(752, 9), "\xC6gir.elf ");
  EXPECT_EQ(records.substr(1520 + 256, 9), "\x80uro.dat ");
  EXPECT_TRUE(testing::same_entry(decode_record(records.substr(0, kRecordLength)), project.rec[0]));
}

// The project file's own path is line 1 of it: SAVE refuses a name there as in the project.
TEST_F(CodePageNames, SaveRefusesAProjectFileNamedOutsideTheCodePage) {
  const std::string name = "c:\\Fr\u00fchling\\\u0142\u00f3d\u017a.kst";  // łódź.kst
  const Tree before = read_tree(drives.c_root());
  EXPECT_FALSE(save_project(project, name, fs, messages));
  EXPECT_EQ(message_texts(), std::vector<std::string>{"The name \"" + name +
                                                      "\" cannot be written: it has characters outside Windows-1252 or control characters."});
  EXPECT_EQ(read_tree(drives.c_root()), before);
}

// After a separator the console's reader goes to the next "_TITLE" wherever it stands and starts an
// application there: MAKE BIN and MAKE PEN refuse a separator whose text or description holds one
// in its script line, naming the separator, and touch nothing. SAVE keeps it, as typed.
class EntryStarts : public BuildFixture {
 protected:
  // The small project with its separator's text and description.
  static Project project_with_separator(const std::string& text, const std::string& description) {
    Project project = small_project();
    project.pen_drive = "e:";
    project.rec[1].title.store(separator_title(text));
    project.rec[1].description.store(description);
    return project;
  }
};

TEST_F(EntryStarts, MakeBinAndMakePenRefuseASeparatorHoldingTitleAndTouchNothing) {
  const std::string ghost = "_TITLE Ghost" + std::string(35, 'x') + "_ELF MIX\\MIX.ELF";
  const std::string fault = " cannot be written: \"_TITLE\" in a separator would start an application on the console.";
  const struct {
    std::string text;
    std::string description;
    std::string refusal;
  } cases[] = {
      {"GAME_TITLES", "Old systems", "The title \"|SEP| GAME_TITLES\"" + fault},
      {"Emulators", ghost, "The description \"" + ghost + "\" of the separator \"|SEP| Emulators\"" + fault},
      {"Emulators", "Old systems, MY_TITLES", "The description \"Old systems, MY_TITLES\" of the separator \"|SEP| Emulators\"" + fault},
  };
  for (const auto& c : cases) {
    for (const MakeMode mode : {kMakeDisc, kMakePen}) {
      SCOPED_TRACE(c.refusal + (mode == kMakePen ? " on a pen" : " on a disc"));
      messages.clear();
      Project project = project_with_separator(c.text, c.description);
      project.make_mode = mode;
      const Tree before = both_drives();
      build(project);
      EXPECT_EQ(message_texts(), std::vector<std::string>{c.refusal});
      EXPECT_EQ(messages.shown().back().style, Buttons::Ok | Icon::Critical);
      EXPECT_EQ(messages.shown().back().title, "Error");
      EXPECT_TRUE(processes.started().empty());
      EXPECT_TRUE(window.events.empty());
      EXPECT_EQ(both_drives(), before);
    }
  }
  EXPECT_TRUE(save_project(project_with_separator("GAME_TITLES", ghost), "c:\\HOMEBREW\\DEMO.KST", fs, messages));
}

// What the console takes as a value or never reads builds: an application's title and description
// are values it takes whole, a separator's later lines are not written, and the word is "_TITLE"
// exactly.
TEST_F(EntryStarts, WhatTheConsoleDoesNotReadAsAnEntryStartBuilds) {
  Project project = project_with_separator("Game_Titles _title TITLE", "Old systems\r\n_TITLE Ghost");
  project.rec[0].title.store("SNAKE_TITLES");
  project.rec[0].description.store("_TITLE Ghost _ELF SNAKE\\SNAKE.ELF");
  project.make_mode = kMakePen;
  build(project);
  EXPECT_EQ(message_texts(), std::vector<std::string>{"PEN CREATED"});
  const std::string script = drives.contents("e:\\INSTALL.DAT");
  for (const char* line : {"_TITLE SNAKE_TITLES\r\n_DESCRIPTION _TITLE Ghost _ELF SNAKE\\SNAKE.ELF\r\n",
                           "_SEPARATOR  Game_Titles _title TITLE\r\n_DESCRIPTION Old systems\r\n"})
    EXPECT_NE(script.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace corvane
