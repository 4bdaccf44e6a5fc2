// Installing an application of the install script onto memory card 1: the files, the record,
// the failed copies and the paths that are refused.
#include <boot/install_script.h>
#include <boot/installer.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "folder_tree.h"
#include "install_console.h"
#include "planned_faults.h"

namespace {

namespace fs = std::filesystem;

void useScript(const std::string& script) {
  scanInstallScript(reinterpret_cast<const unsigned char*>(script.data()), static_cast<int>(script.size()));
}

std::string bytes(size_t size, unsigned seed) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 131 + seed) >> 3);
  return text;
}

struct Installer : InstallConsole {
  Installer() {
    usb.write("APP/RUN.ELF", bytes(3000, 1));
    usb.write("APP/DATA.BIN", bytes(70000, 2));
    usb.write("APP/EMPTY.TXT", "");
  }
  // Installs script entry 0 from USB storage into record target; freeKBAfter is memory card 1's
  // free space measured after it.
  int32_t install(const std::string& script, int32_t target = 0) {
    int32_t result = 0;
    run([&] {
      measureCard1();
      useScript(script);
      planFaults(faults);
      result = installApplication(0, "mass:/", target);
      measureCard1();
      freeKBAfter = DeviceTable[kDeviceCard1].freeKB;
    });
    return result;
  }
  fs::path appFolder() const { return card() / "BOOT" / "APP"; }
  int freeKBAfter = 0;
  std::vector<PlannedFault> faults;  // planned once the script is read
};

const std::string kScript =
    "_TITLE Demo\r\n_DESCRIPTION Plays a demo\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\DATA.BIN\r\n_CPY APP\\EMPTY.TXT\r\n";

TEST_F(Installer, CopiesTheFilesAndRecordsTheApplication) {
  ASSERT_EQ(install(kScript), kCopyDone);
  for (const char* name : {"RUN.ELF", "DATA.BIN", "EMPTY.TXT"})
    EXPECT_TRUE(fileText(appFolder() / name) == fileText(usb.path() / "APP" / name)) << name;
  EXPECT_EQ(record.installedCount, 1);
  const InstalledApp& app = record.apps[0];
  EXPECT_STREQ(app.title, "Demo");
  EXPECT_STREQ(app.description, "Plays a demo");
  EXPECT_EQ(app.device, 0);
  EXPECT_STREQ(app.folder, "APP");
  EXPECT_STREQ(app.startFile, "RUN.ELF");
  const std::string saved = fileText(card() / "BOOT" / "CORVANE.CNF");
  ASSERT_EQ(saved.size(), sizeof record);
  EXPECT_EQ(std::memcmp(saved.data(), &record, sizeof record), 0);
}

TEST_F(Installer, AnUpgradeReplacesItsRecordInPlace) {
  record.installedCount = 2;
  std::strcpy(record.apps[0].title, "First");
  std::strcpy(record.apps[1].title, "Old demo");
  ASSERT_EQ(install(kScript, 1), kCopyDone);
  EXPECT_EQ(record.installedCount, 2);
  EXPECT_STREQ(record.apps[0].title, "First");
  EXPECT_STREQ(record.apps[1].title, "Demo");
}

TEST_F(Installer, CutsLongTextsAtTheirFieldsAndKeepsTheRestBehindTheZero) {
  const std::string title(40, 'T'), description(150, 'D'), folder(50, 'F');
  usb.write(folder + "/" + std::string(52, 'S'), "x");
  ASSERT_EQ(install("_TITLE " + title + "\r\n_DESCRIPTION " + description + "\r\n_ELF " + folder + "\\" +
                    std::string(52, 'S') + "\r\n"),
            kCopyDone);
  const InstalledApp& app = record.apps[0];
  EXPECT_EQ(std::string(app.title), std::string(25, 'T'));
  EXPECT_EQ(std::string(app.spare1 + 1, 14), std::string(14, 'T'));
  EXPECT_EQ(std::string(app.description, sizeof app.description), std::string(102, 'D'));
  EXPECT_EQ(app.spareInt1, 0);
  EXPECT_EQ(std::string(app.folder), std::string(50, 'F'));
  EXPECT_EQ(std::string(app.startFile, sizeof app.startFile), std::string(52, 'S'));
  EXPECT_EQ(app.spareInt2, 0);
}

// A folder or start file name longer than its field would be recorded cut, and the cut folder
// name could be another application's, which removing this one would delete. Such an entry is
// refused before anything is written.
TEST_F(Installer, RefusesNamesTheRecordCannotHoldWhole) {
  const std::string folder50(50, 'F');
  fs::create_directories(card() / "BOOT" / folder50);
  std::ofstream(card() / "BOOT" / folder50 / "SHORT.ELF") << "another application";
  const struct {
    std::string folder;
    std::string startFile;
    int32_t result;
  } cases[] = {
      {folder50, "RUN.ELF", kCopyDone},
      {folder50 + "G", "RUN.ELF", kCopyUnwritable},
      {"APP", std::string(52, 'S'), kCopyDone},
      {"APP", std::string(53, 'S'), kCopyUnwritable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder + "\\" + c.startFile);
    usb.write(c.folder + "/" + c.startFile, "new");
    record.installedCount = 0;
    const auto before = tree(card());
    EXPECT_EQ(install("_TITLE A\r\n_ELF " + c.folder + "\\" + c.startFile + "\r\n"), c.result);
    if (c.result == kCopyDone) {
      EXPECT_EQ(fileText(card() / "BOOT" / c.folder / c.startFile), "new");
      EXPECT_EQ(record.installedCount, 1);
    } else {
      EXPECT_EQ(tree(card()), before);
      EXPECT_EQ(record.installedCount, 0);
    }
  }
}

// An entry whose copy cannot succeed is refused with the failing copy's result before the first
// write: the record stays alone and no folder is made.
TEST_F(Installer, AFailedCopyStopsWithItsResultAndLeavesTheRecordAlone) {
  options.cards[0].freeKB = 69;  // DATA.BIN needs 70000 bytes, RUN.ELF fits
  const struct {
    const char* name;
    std::string script;
    int32_t result;
  } cases[] = {
      // every source is opened, every card path looked up, and the room for the whole entry
      // tested, before the first write
      {"missing source", "_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\NOTHERE.BIN\r\n", kCopySourceMissing},
      {"no space", kScript, kCopyNoSpace},
      {"second folder level", "_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\SUB\\X.BIN\r\n", kCopyUnwritable},
  };
  usb.write("APP/SUB/X.BIN", "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appFolder());
    EXPECT_EQ(install(c.script), c.result);
    EXPECT_EQ(record.installedCount, 0);
    EXPECT_FALSE(fs::exists(appFolder()));
  }
}

// An entry whose files each fit the free space alone but not together is refused before the
// first write, also when its folder holds an installed application; an upgrade that fits only
// because it replaces large files installs.
TEST_F(Installer, TestsTheRoomForTheWholeEntryLessWhatItReplaces) {
  const std::string big(3000000, 'b');
  const struct {
    const char* name;
    std::string script;
    std::string installedStart;  // the installed RUN.ELF
    int freeKB;
    int32_t result;
  } cases[] = {
      {"an upgrade of two large files", "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\DATA.BIN\r\n", "v1", 5000,
       kCopyNoSpace},
      {"a new application sharing the folder", "_TITLE B\r\n_ELF APP\\OTHER.ELF\r\n_CPY APP\\DATA.BIN\r\n", "v1",
       5000, kCopyNoSpace},
      {"an upgrade replacing its large start file", "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\HALF.BIN\r\n",
       big, 3500, kCopyDone},
  };
  usb.write("APP/RUN.ELF", big);
  usb.write("APP/OTHER.ELF", big);
  usb.write("APP/DATA.BIN", big);
  usb.write("APP/HALF.BIN", std::string(1500000, 'h'));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appFolder());
    fs::create_directories(appFolder());
    std::ofstream(appFolder() / "RUN.ELF") << c.installedStart;
    std::ofstream(appFolder() / "DATA.BIN") << "v1 data";
    options.cards[0].freeKB = c.freeKB;
    const auto before = tree(card());
    EXPECT_EQ(install(c.script), c.result);
    if (c.result == kCopyDone)
      EXPECT_EQ(fileText(appFolder() / "HALF.BIN").size(), 1500000u);
    else
      EXPECT_EQ(tree(card()), before);
  }
}

// An upgrade that fits as a whole installs whole whatever order its script lists the files in:
// the files that free room are written before those that take more. The room it needs counts
// the entries new names add to each folder they go into, the subfolders the application made
// on the card as well as the application folder, and a settings file larger than the record,
// which the save writes over in place, takes no more room. An upgrade one kilobyte short of
// that, or with a file that copyFile's own space test would refuse part way, is refused before
// the first write.
TEST_F(Installer, AnUpgradeInstallsWholeOrIsRefusedBeforeItsFirstWrite) {
  usb.write("APP/NEW1.BIN", bytes(600000, 3));
  usb.write("APP/NEW2.BIN", bytes(600000, 4));
  usb.write("APP/BIG.BIN", "ten bytes!");
  usb.write("APP/GROWN.BIN", bytes(152000, 5));
  usb.write("APP/N2.BIN", bytes(2000, 6));
  usb.write("APP/SUB/A.BIN", "new a");
  for (const char* name : {"N1.BIN", "N2.BIN", "N3.BIN"}) usb.write(std::string("APP/SUB/") + name, name);
  // RUN.ELF replaced by one of as many kilobytes; APP holds SUB, and SUB holds two files: with
  // "." and "..", four entries each, which fill their two kilobytes.
  const std::map<std::string, std::string> withSub = {
      {"RUN.ELF", std::string(3000, 'R')}, {"SUB/A.BIN", "a"}, {"SUB/B.BIN", "b"}};
  // N1.BIN takes a kilobyte and N2.BIN two, and each adds a kilobyte of entries, in SUB and APP.
  const std::string intoSubAndApp = "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\SUB\\N1.BIN\r\n_CPY APP\\N2.BIN\r\n";
  // A.BIN replaced by one of as many kilobytes; three new names in SUB take 3 KB and grow its
  // entries from four to seven, by 2 KB. APP, holding five entries, gains none.
  auto withSubAndSave = withSub;
  withSubAndSave["SAVE.DAT"] = "saved game";
  const std::string threeIntoSub =
      "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\SUB\\A.BIN\r\n_CPY APP\\SUB\\N1.BIN\r\n"
      "_CPY APP\\SUB\\N2.BIN\r\n_CPY APP\\SUB\\N3.BIN\r\n";
  // NEW1.BIN and NEW2.BIN take 586 KB each and a kilobyte of entries; the settings file of
  // 116 KB, which the save writes its 16 KB into, keeps its length.
  const std::string twoNew = "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\NEW1.BIN\r\n_CPY APP\\NEW2.BIN\r\n";
  const size_t largeSettings = 116 * 1024;
  const struct {
    const char* name;
    std::string script;
    std::map<std::string, std::string> installed;  // the application folder before
    int freeKB;
    int32_t result;
    std::vector<std::string> written;  // the files it writes when it installs
    int freeKBAfter;
    size_t settingsBytes = sizeof(ConfigRecord);  // the settings file before
  } cases[] = {
      // RUN.ELF grows by 2 KB, NEW1.BIN and NEW2.BIN take 586 KB each, BIG.BIN shrinks from 977 KB
      // to 1 and the two new names take a kilobyte of entries: 199 KB in all. In script order
      // NEW2.BIN would run out of room.
      {"new files listed before the file that frees their room",
       "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\NEW1.BIN\r\n_CPY APP\\NEW2.BIN\r\n_CPY APP\\BIG.BIN\r\n",
       {{"RUN.ELF", "v1"}, {"BIG.BIN", std::string(1000000, 'B')}, {"SAVE.DAT", "saved game"}}, 1000, kCopyDone,
       {"RUN.ELF", "NEW1.BIN", "NEW2.BIN", "BIG.BIN"}, 1000 - 199},
      // NEW1.BIN named twice, the second time with a slash, goes to one card path; the install
      // frees 387 KB.
      {"a card path named twice",
       "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\NEW1.BIN\r\n_CPY APP\\BIG.BIN\r\n_CPY APP/NEW1.BIN\r\n",
       {{"RUN.ELF", "v1"}, {"BIG.BIN", std::string(1000000, 'B')}}, 700, kCopyDone, {"RUN.ELF", "NEW1.BIN", "BIG.BIN"},
       700 + 387},
      // 4 KB more in all, but GROWN.BIN alone is not below 100 free kilobytes times 1000.
      {"a file the copy's own space test refuses",
       "_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\GROWN.BIN\r\n",
       {{"RUN.ELF", "v1"}, {"GROWN.BIN", std::string(150000, 'G')}}, 100, kCopyNoSpace, {}, 0},
      {"a new name in a subfolder and one in the application folder, 1 KB short", intoSubAndApp, withSub, 4,
       kCopyNoSpace, {}, 0},
      {"a new name in a subfolder and one in the application folder", intoSubAndApp, withSub, 5, kCopyDone,
       {"RUN.ELF", "SUB/N1.BIN", "N2.BIN"}, 0},
      {"a new name in a subfolder and one in the application folder, 1 KB to spare", intoSubAndApp, withSub, 6,
       kCopyDone, {"RUN.ELF", "SUB/N1.BIN", "N2.BIN"}, 1},
      {"a replaced and three new names in a subfolder, 1 KB short", threeIntoSub, withSubAndSave, 4, kCopyNoSpace,
       {}, 0},
      {"a replaced and three new names in a subfolder", threeIntoSub, withSubAndSave, 5, kCopyDone,
       {"RUN.ELF", "SUB/A.BIN", "SUB/N1.BIN", "SUB/N2.BIN", "SUB/N3.BIN"}, 0},
      {"a settings file larger than the record, 1 KB short", twoNew, {{"RUN.ELF", std::string(3000, 'R')}}, 1172,
       kCopyNoSpace, {}, 0, largeSettings},
      {"a settings file larger than the record", twoNew, {{"RUN.ELF", std::string(3000, 'R')}}, 1173, kCopyDone,
       {"RUN.ELF", "NEW1.BIN", "NEW2.BIN"}, 0, largeSettings},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(card() / "BOOT" / "CORVANE.CNF", std::ios::binary) << std::string(c.settingsBytes, '\0');
    fs::remove_all(appFolder());
    fs::create_directories(appFolder());
    for (const auto& [name, text] : c.installed) {
      fs::create_directories((appFolder() / name).parent_path());
      std::ofstream(appFolder() / name, std::ios::binary) << text;
    }
    options.cards[0].freeKB = c.freeKB;
    auto expected = tree(card());
    const int32_t result = install(c.script);
    EXPECT_EQ(result, c.result);
    // Compared whole, not printed: the files are large.
    if (result != kCopyDone) {
      EXPECT_TRUE(tree(card()) == expected);
      continue;
    }
    for (const std::string& name : c.written) expected["BOOT/APP/" + name] = fileText(usb.path() / "APP" / name);
    auto after = tree(card());
    expected.erase("BOOT/CORVANE.CNF");
    after.erase("BOOT/CORVANE.CNF");
    EXPECT_TRUE(after == expected);
    EXPECT_EQ(freeKBAfter, c.freeKBAfter);
  }
}

// A copy that fails part way in an installed application's folder: the files the install
// created go again, the files it replaced stay replaced, the others keep their bytes. The write
// fails on the card's side, where a link of the host sits under the file's name, which the
// card does not show.
TEST_F(Installer, AFailureAfterTheFirstWriteDeletesOnlyWhatTheInstallCreated) {
  fs::create_directories(appFolder());
  std::ofstream(appFolder() / "RUN.ELF") << "v1";
  std::ofstream(appFolder() / "SAVE.DAT") << "saved game";
  fs::create_symlink("SAVE.DAT", appFolder() / "X.BIN");
  usb.write("APP/X.BIN", "x");
  EXPECT_EQ(install("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\DATA.BIN\r\n_CPY APP\\X.BIN\r\n"),
            kCopyUnwritable);
  EXPECT_TRUE(fileText(appFolder() / "RUN.ELF") == fileText(usb.path() / "APP" / "RUN.ELF"));
  EXPECT_EQ(fileText(appFolder() / "SAVE.DAT"), "saved game");
  EXPECT_FALSE(fs::exists(appFolder() / "DATA.BIN"));
  EXPECT_EQ(record.installedCount, 0);
}

// An upgrade whose file to copy does not fit leaves the installed file of that name as it was.
TEST_F(Installer, AFileThatDoesNotFitLeavesTheInstalledOneAlone) {
  options.cards[0].freeKB = 69;  // DATA.BIN needs 70000 bytes, RUN.ELF fits
  fs::create_directories(appFolder());
  std::ofstream(appFolder() / "DATA.BIN") << "installed data";
  EXPECT_EQ(install(kScript), kCopyNoSpace);
  EXPECT_EQ(fileText(appFolder() / "DATA.BIN"), "installed data");
}

TEST_F(Installer, AFileAsLargeAsTheFreeSpaceIsRefused) {
  // A settings file and the start file are there already: saving the one again and
  // replacing the other take no room beyond the new start file's bytes.
  std::ofstream(card() / "BOOT" / "CORVANE.CNF", std::ios::binary) << std::string(sizeof(ConfigRecord), '\0');
  fs::create_directories(appFolder());
  std::ofstream(appFolder() / "RUN.ELF") << "";
  options.cards[0].freeKB = 3;
  usb.write("APP/RUN.ELF", bytes(3000, 1));
  EXPECT_EQ(install("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n"), kCopyNoSpace);
  usb.write("APP/RUN.ELF", bytes(2999, 1));
  EXPECT_EQ(install("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n"), kCopyDone);
}

// A file of 4 GiB and 5000 bytes (sparse): its size does not fit the file calls' 32 bits, so the
// copy fails as a missing source before its destination is made.
TEST_F(Installer, AFileTooLargeForTheFileCallsIsAMissingSource) {
  fs::resize_file(usb.write("APP/HUGE.BIN", "huge"), (uint64_t{1} << 32) + 5000);
  EXPECT_EQ(install("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\HUGE.BIN\r\n"), kCopySourceMissing);
  EXPECT_FALSE(fs::exists(appFolder() / "HUGE.BIN"));
  EXPECT_EQ(record.installedCount, 0);
}

TEST_F(Installer, CopiesAFileLargerThanTheBlockInPieces) {
  const std::string big = bytes(2 * kCopyBlockSize + 12345, 7);
  usb.write("APP/BIG.BIN", big);
  ASSERT_EQ(install("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\BIG.BIN\r\n"), kCopyDone);
  EXPECT_TRUE(fileText(appFolder() / "BIG.BIN") == big);
}

TEST_F(Installer, ReadsADiscWithBackslashes) {
  TempFolder disc;
  disc.write("APP/RUN.ELF", "from the disc");
  disc.write("APP/DATA.BIN", "data");
  options.disc = disc.path().string();
  int32_t result = 0;
  run([&] {
    measureCard1();
    useScript("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP/DATA.BIN\r\n");
    result = installApplication(0, "cdrom0:\\", 0);
  });
  EXPECT_EQ(result, kCopyDone);
  EXPECT_EQ(fileText(appFolder() / "RUN.ELF"), "from the disc");
  EXPECT_EQ(fileText(appFolder() / "DATA.BIN"), "data");
}

// Every path of an entry, and its number of files, is checked before the first write: a
// refused entry leaves the card as it was, also the folder of the application it would upgrade.
TEST_F(Installer, RefusesAnEntryBeforeWritingAnything) {
  usb.write("RUN.ELF", "root file");
  usb.write("OTHER/X.BIN", "other");
  usb.write("APP/SUB/X.BIN", "x");
  usb.write("APP/SAVES", "a file where the card holds a folder");
  std::ofstream(card() / "BOOT" / "BOOT.ELF") << "the boot program";
  std::ofstream(card() / "KEEP.DAT") << "outside";
  fs::create_directories(appFolder() / "SAVES");
  std::ofstream(appFolder() / "RUN.ELF") << "installed before";
  std::string tooMany = "_TITLE A\r\n_ELF APP\\RUN.ELF\r\n";
  for (int k = 0; k <= kMaxFilesToCopy; ++k) tooMany += "_CPY APP\\DATA.BIN\r\n";
  const auto before = tree(card());
  const struct {
    std::string script;
    int32_t result;
  } cases[] = {
      {"_TITLE A\r\n_ELF RUN.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF \\RUN.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF ..\\KEEP.DAT\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF .\\BOOT.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF mc0:\\BOOT.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF APP\\\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF APP/..\\..\\KEEP.DAT\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF APP\\..\\BOOT.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY OTHER\\X.BIN\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\DATA.BIN\r\n_CPY APP\\..\\..\\KEEP.DAT\r\n", kCopyUnwritable},
      {tooMany, kStatusTooManyFiles},
      // card paths where the copy could not make its file: in a folder the card does not hold,
      // and where a folder has the name
      {"_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\SUB\\X.BIN\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\SAVES\r\n", kCopyUnwritable},
      // a path the script table holds only cut, to the name of another file: its own source
      // cannot be named, so it cannot be opened
      {"_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\" + std::string(300, 'L') + "\r\n", kCopySourceMissing},
      {"_TITLE A\r\n_ELF APP\\" + std::string(300, 'L') + "\r\n", kCopySourceMissing},
      // a folder in the place of one of the boot program's own files
      {"_TITLE A\r\n_ELF BOOT.ELF\\X.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF CORVANE.CNF\\X.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF icon.sys\\X.ELF\r\n", kCopyUnwritable},
      {"_TITLE A\r\n_ELF corvane.icn\\X.ELF\r\n", kCopyUnwritable},
  };
  for (const char* name : {"BOOT.ELF", "CORVANE.CNF", "icon.sys", "corvane.icn"})
    usb.write(std::string(name) + "/X.ELF", "x");
  usb.write("APP/" + std::string(251, 'L'), "a file of the cut name");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.substr(0, 60));
    EXPECT_EQ(install(c.script), c.result);
    EXPECT_EQ(tree(card()), before);
  }
  EXPECT_EQ(record.installedCount, 0);
}

// A file to copy goes into a folder of the application's that the card already holds.
TEST_F(Installer, CopiesIntoASubfolderTheCardHolds) {
  fs::create_directories(appFolder() / "SUB");
  usb.write("APP/SUB/X.BIN", "x");
  ASSERT_EQ(install("_TITLE A\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\SUB\\X.BIN\r\n"), kCopyDone);
  EXPECT_EQ(fileText(appFolder() / "SUB" / "X.BIN"), "x");
}

// The card tells names apart by letter case, so only the exact names are the boot program's.
TEST_F(Installer, AFolderNamedAsABootProgramFileInOtherLettersIsAnApplicationFolder) {
  usb.write("Corvane.cnf/X.ELF", "x");
  ASSERT_EQ(install("_TITLE A\r\n_ELF Corvane.cnf\\X.ELF\r\n"), kCopyDone);
  EXPECT_EQ(fileText(card() / "BOOT" / "Corvane.cnf" / "X.ELF"), "x");
  EXPECT_EQ(fileText(card() / "BOOT" / "CORVANE.CNF").size(), sizeof record);
}

// The settings save after the copy: a folder in its file's place, or a card without its room,
// is known before the first write, and the card stays as it was, the installed start file too.
// A save that fails on the card's side after the copy (where a link of the host, which the card
// does not show, takes the file's name) fails with -2 and puts the record back; the files the
// copy created go again and the replaced start file stays replaced.
TEST_F(Installer, ASettingsSaveThatFailsPutsTheRecordBack) {
  enum class InPlace { nothing, folder, link };
  const struct {
    const char* name;
    int freeKB;
    InPlace inPlace;
    int32_t result;
  } cases[] = {
      {"a folder in the settings file's place", 1000, InPlace::folder, kCopyUnwritable},
      {"no room for the settings file", 80, InPlace::nothing, kCopyNoSpace},  // the files fit, the 16 KB of settings do not
      {"a link in the settings file's place", 1000, InPlace::link, kCopyUnwritable},
  };
  const fs::path settings = card() / "BOOT" / "CORVANE.CNF";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(card() / "BOOT");
    fs::create_directories(appFolder());
    std::ofstream(appFolder() / "RUN.ELF") << "v1";
    if (c.inPlace == InPlace::folder) fs::create_directories(settings);
    if (c.inPlace == InPlace::link) fs::create_symlink("elsewhere", settings);
    options.cards[0].freeKB = c.freeKB;
    record.installedCount = 1;
    std::strcpy(record.apps[0].title, "Old demo");
    std::strcpy(record.apps[0].folder, "APP");
    std::strcpy(record.apps[0].startFile, "RUN.ELF");
    const ConfigRecord before = record;
    const auto cardBefore = tree(card());
    EXPECT_EQ(install(kScript, 0), c.result);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    if (c.inPlace != InPlace::link) {
      EXPECT_EQ(tree(card()), cardBefore);
      continue;
    }
    EXPECT_EQ(fileText(appFolder() / "RUN.ELF"), fileText(usb.path() / "APP" / "RUN.ELF"));
    EXPECT_FALSE(fs::exists(appFolder() / "DATA.BIN"));
    EXPECT_FALSE(fs::exists(appFolder() / "EMPTY.TXT"));
    EXPECT_TRUE(fs::is_symlink(settings)) << "no settings file is left behind";
  }
}

// A look at the card that fails cannot tell whether a name is taken: the settings file, or an
// installed file the upgrade writes over. Whichever look or save fails, and wherever the install
// stops, the settings file keeps the list, the record stays and no installed file is lost.
TEST_F(Installer, AFailedLookAtTheCardNeverCostsAnInstalledFile) {
  const std::string settings = "mc0:/BOOT/CORVANE.CNF", blob = "mc0:/BOOT/APP/BLOB.BIN";
  const std::string newFile = "mc0:/BOOT/APP/NEW.BIN";
  const PlannedFault settingsWrite{settings, StorageCall::Write, 1, -EIO};
  const PlannedFault newFileWrite{newFile, StorageCall::Write, 1, -EIO};
  const struct {
    const char* name;
    std::vector<PlannedFault> faults;
  } cases[] = {
      {"the settings file's first open, then its write", {{settings, StorageCall::Open, 1, -EIO}, settingsWrite}},
      {"its second open, then its write", {{settings, StorageCall::Open, 2, -EIO}, settingsWrite}},
      {"its third open, then its write", {{settings, StorageCall::Open, 3, -EIO}, settingsWrite}},
      {"the installed file's open, then a later write", {{blob, StorageCall::Open, 1, -EIO}, newFileWrite}},
      {"the installed file's size, then a later write", {{blob, StorageCall::Seek, 1, -EIO}, newFileWrite}},
  };
  usb.write("APP/BLOB.BIN", "new blob");
  usb.write("APP/NEW.BIN", "new file");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(appFolder());
    fs::create_directories(appFolder());
    std::ofstream(appFolder() / "RUN.ELF") << "v1";
    std::ofstream(appFolder() / "BLOB.BIN") << "installed blob";
    record = ConfigRecord{};
    record.installedCount = 1;
    std::strcpy(record.apps[0].title, "Old demo");
    std::strcpy(record.apps[0].folder, "APP");
    std::strcpy(record.apps[0].startFile, "RUN.ELF");
    std::ofstream(card() / "BOOT" / "CORVANE.CNF", std::ios::binary)
        .write(reinterpret_cast<const char*>(&record), sizeof record);
    const ConfigRecord before = record;
    faults = c.faults;
    EXPECT_EQ(install("_TITLE v2\r\n_ELF APP\\RUN.ELF\r\n_CPY APP\\BLOB.BIN\r\n_CPY APP\\NEW.BIN\r\n"), kCopyUnwritable);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    EXPECT_TRUE(fileText(card() / "BOOT" / "CORVANE.CNF") ==
                std::string(reinterpret_cast<const char*>(&before), sizeof before));
    EXPECT_TRUE(fs::exists(appFolder() / "RUN.ELF"));
    EXPECT_TRUE(fs::exists(appFolder() / "BLOB.BIN"));
    EXPECT_FALSE(fs::exists(appFolder() / "NEW.BIN"));
  }
}

TEST_F(Installer, WritesNothingPastTheRecordTable) {
  record.installedCount = kMaxInstalledApps;
  const ConfigRecord full = record;
  EXPECT_EQ(install(kScript, kMaxInstalledApps), kCopyUnwritable);
  EXPECT_EQ(std::memcmp(&record, &full, sizeof record), 0);
  EXPECT_FALSE(fs::exists(appFolder()));
}

}  // namespace
