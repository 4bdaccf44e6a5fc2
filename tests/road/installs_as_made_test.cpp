// A medium that the builder reports made installs as made. The builder's core makes the install
// disc with the real disc tool from projects that the console's reader or disc reader would take
// otherwise than the script means them; from every image it makes, the boot program installs the
// install screen's first row, which must be the project's first application, whole.
#include <fstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "road_fixture.h"

namespace road {

namespace {

// The settings file's installed-application records: their count, and the first one's title,
// folder and start file, each a zero-ended text in a field of its own size.
constexpr size_t kInstalledCountOffset = 24;
constexpr size_t kFirstRecordOffset = 28;
struct TextField {
  size_t offset;
  size_t size;
};
constexpr TextField kRecordTitle{0, 25};
constexpr TextField kRecordFolder{160, 50};
constexpr TextField kRecordStartFile{260, 52};

std::string recordText(const std::string& settings, TextField field) {
  const size_t at = kFirstRecordOffset + field.offset;
  if (settings.size() < at + field.size) return "";
  const std::string text = settings.substr(at, field.size);
  return text.substr(0, text.find('\0'));
}

fs::path homebrew() { return Road::appSource().parent_path(); }

// The test application in c:\HOMEBREW\<folder> under the name `startFile`, with files to copy that
// hold their names.
corvane::app_rec application(const std::string& title, const std::string& folder, const std::string& startFile,
                             const std::vector<std::string>& files) {
  fs::create_directories(homebrew() / folder);
  fs::copy_file(CORVANE_TEST_APP, homebrew() / folder / startFile, fs::copy_options::overwrite_existing);
  corvane::app_rec app;
  app.title.store(title);
  app.description.store("About " + title);
  app.fullpath.store("c:\\HOMEBREW\\");
  app.apppath.store(folder);
  app.elffile.store(startFile);
  for (size_t k = 0; k < files.size(); ++k) {
    std::ofstream(homebrew() / folder / files[k]) << "file " << files[k];
    app.files[k].store(files[k]);
  }
  app.nfiles = static_cast<int16_t>(files.size());
  return app;
}

corvane::Project projectOf(const std::vector<corvane::app_rec>& entries) {
  corvane::Project project;
  for (const corvane::app_rec& entry : entries) project.rec[project.rec_count++] = entry;
  return project;
}

corvane::app_rec separator(const std::string& text, const std::string& description) {
  corvane::app_rec entry;
  entry.title.store(corvane::separator_title(text));
  entry.description.store(description);
  return entry;
}

// After the separator, the console read an application "Ghostxxx…" that installed MIX\MIX.ELF.
const std::string kGhost = "_TITLE Ghost" + std::string(35, 'x') + "_ELF MIX\\MIX.ELF";
const std::string kEntryStartFault = " cannot be written: \"_TITLE\" in a separator would start an application on the console.";

}  // namespace

class InstallsAsMade : public Road {
 protected:
  // MAKE BIN of `project`; when it reports the image made, memory card 1 boots with it, CROSS
  // installs the install screen's first row, and the card holds `first` as the project names it.
  // The build's last message.
  std::string makeBinAndInstall(const corvane::Project& project, const corvane::app_rec& first) {
    const std::string said = makeBin(project, "MADE");
    if (said != "ISO CREATED") return said;
    installBootProgram();
    const ConsoleRun run = console("boot-mc", {"--disc", builtImage("MADE").string()}, "620 tap CROSS\n", 900, {});
    EXPECT_EQ(11, run.code) << run.output;
    const std::string folder = corvane::to_upper(first.apppath.trimmed());
    const std::string settings = fileBytes(card() / "BOOT/CORVANE.CNF");
    EXPECT_EQ(1, wordAt(settings, kInstalledCountOffset));
    EXPECT_EQ(first.title.trimmed(), recordText(settings, kRecordTitle));
    EXPECT_EQ(folder, recordText(settings, kRecordFolder));
    EXPECT_EQ(corvane::to_upper(first.elffile.trimmed()), recordText(settings, kRecordStartFile));
    const fs::path installed = card() / "BOOT" / folder;
    EXPECT_TRUE(fileBytes(CORVANE_TEST_APP) == fileBytes(installed / corvane::to_upper(first.elffile.trimmed())));
    for (int k = 0; k < first.nfiles; ++k) {
      const std::string name = first.files[k].trimmed();
      EXPECT_EQ("file " + name, fileBytes(installed / corvane::to_upper(name))) << name;
    }
    return said;
  }
};

TEST_F(InstallsAsMade, ASeparatorWhoseDescriptionHoldsTitleIsRefusedBeforeTheImageIsMade) {
  const corvane::app_rec mix = application("Mix", "Mix", "mix.elf", {"DATA.TXT"});
  EXPECT_EQ("The description \"" + kGhost + "\" of the separator \"|SEP| Emulators\"" + kEntryStartFault,
            makeBinAndInstall(projectOf({separator("Emulators", kGhost), mix}), mix));
  EXPECT_FALSE(fs::exists(builtImage("MADE")));
}

TEST_F(InstallsAsMade, ASeparatorWhoseTextHoldsTitleIsRefusedBeforeTheImageIsMade) {
  const corvane::app_rec mix = application("Mix", "Mix", "mix.elf", {"DATA.TXT"});
  EXPECT_EQ("The title \"|SEP| GAME_TITLES\"" + kEntryStartFault,
            makeBinAndInstall(projectOf({separator("GAME_TITLES", "Old systems"), mix}), mix));
  EXPECT_FALSE(fs::exists(builtImage("MADE")));
}

// The word in another case, or on a line of the description that the script does not take.
TEST_F(InstallsAsMade, ASeparatorWithoutTheWordOnItsLinesInstallsNoApplication) {
  const corvane::app_rec mix = application("Mix", "Mix", "mix.elf", {"DATA.TXT"});
  EXPECT_EQ("ISO CREATED",
            makeBinAndInstall(projectOf({separator("Game_Titles", "Old systems\r\n" + kGhost), mix}), mix));
}

// The disc tool records "data." as "DATA.;1", which the console's disc reader lists as "DATA":
// the install could not open "DATA." once the image was reported made.
TEST_F(InstallsAsMade, AFileNameEndingInADotIsRefusedBeforeTheImageIsMade) {
  const corvane::app_rec dots = application("Dots", "Dots", "dots.elf", {"data."});
  EXPECT_EQ("Invalid file or folder name: data.\r\nA file or folder name cannot end in a dot: the medium would drop "
            "it.\r\nPlease check your Project file and dir.",
            makeBinAndInstall(projectOf({dots}), dots));
  EXPECT_FALSE(fs::exists(builtImage("MADE")));
}

// Names that the disc carries back as they are: a dot inside a folder's name, a file without a
// dot, which the tool records with one, a leading blank, several dots.
TEST_F(InstallsAsMade, NamesWithDotsInsideOrALeadingBlankInstallAsNamed) {
  const corvane::app_rec app = application("Versions", "App.v2", "app.elf", {"readme", " lead.dat", "a.b.c"});
  EXPECT_EQ("ISO CREATED", makeBinAndInstall(projectOf({app}), app));
}

}  // namespace road
