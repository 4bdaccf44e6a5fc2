// The image of a whole disc build (the builder's own build with cd-tool from the tool folder),
// read back by independent readers: libcdio's cd-info and cd-read through the builder's CUE
// sheet, iso-info, iso-read and isoinfo on the 2048-byte extract that bchunk makes; and every
// sector's EDC and ECC checked.
#include "builder_script.h"
#include "sector_check.h"
#include "silent_build_window.h"

#include "core/install_script.h"
#include "core/medium_build.h"
#include "platform/host_file_system.h"
#include "platform/host_process_starter.h"
#include "platform/scripted_message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <regex>
#include <sstream>

namespace cdtool::testing {
namespace {
namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// One file record of a listing: its first logical sector number and its size in bytes.
struct Listed {
  std::uint32_t lsn = 0;
  std::uint32_t size = 0;
  std::string date;  // the record's recording date as listed
};

// A seed always gives the same bytes, so each source file can be compared with what is read back.
Bytes randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(random());
  return b;
}

// Converts through unsigned char, since std::toupper needs a value representable as unsigned char.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The files of a libcdio long listing ("/DIR/:" headings, one line per record), keyed by
// upper-case path; a path listed twice fails the test.
std::map<std::string, Listed> parseListing(const std::string& text) {
  // A heading such as "/DEMO/:" sets the folder for the records after it; the root heading "/:"
  // gives "/".
  static const std::regex heading(R"(^(/.*)/?:$)");
  // Captures the entry type, the LSN, the size, the listed date and the name.
  static const std::regex record(R"(^\s+([d-])\S*.*\[LSN\s+(\d+)\]\s+(\d+)\s+(\w{3} \d\d \d{4} [\d:]+)\s+(.+)$)");
  std::map<std::string, Listed> files;
  std::string dir;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_match(line, m, heading)) {
      dir = upper(m[1].str());
      if (dir.back() != '/') dir += '/';
    } else if (std::regex_match(line, m, record) && m[1] == "-") {
      // The leading slash is dropped, so "/DEMO/" and "data.bin" give "DEMO/DATA.BIN", the form of
      // the expected map's keys.
      const std::string path = upper(dir + m[5].str()).substr(1);
      EXPECT_FALSE(files.count(path)) << path << " listed twice";
      files[path] = {static_cast<std::uint32_t>(std::stoul(m[2])), static_cast<std::uint32_t>(std::stoul(m[3])), m[4]};
    }
  }
  return files;
}

// Fills one application record with title, source folder, disc folder, start file and extra files;
// nfiles follows the given list.
corvane::app_rec application(const std::string& title, const std::string& fullpath, const std::string& folder,
                             const std::string& elf, const std::vector<std::string>& files) {
  corvane::app_rec entry;
  entry.title.store(title);
  entry.description.store("About " + title);
  entry.fullpath.store(fullpath);
  entry.apppath.store(folder);
  entry.elffile.store(elf);
  for (std::size_t k = 0; k < files.size(); ++k) entry.files[k].store(files[k]);
  entry.nfiles = static_cast<std::int16_t>(files.size());
  return entry;
}

class DiscImage : public ::testing::Test {
 protected:
  // A builder in C:\CORVANE with the tool folder as built, and a project of two applications
  // sharing one folder under two spellings, a separator and a third application.
  static void SetUpTestSuite() {
    // Runs once for the suite, so the image is built a single time for all three tests; its
    // results live in static pointers freed in TearDownTestSuite.
    folder = new TempFolder;
    const fs::path c = folder->path / "c";
    const fs::path tool = c / "CORVANE" / "tool";
    fs::create_directories(tool);
    for (const char* name : {"cd-tool", "iso-template.bin", "0.00"}) fs::copy_file(fs::path(CORVANE_TOOL_DIR) / name, tool / name);
    const Bytes discProgram = randomBytes(4113, 6);
    writeFile(tool / "corvane.elf", discProgram);

    const struct {
      const char* path;
      std::size_t size;
    } sources[] = {{"HOMEBREW/Demo/demo.elf", 2048}, {"HOMEBREW/Demo/data.bin", 5000}, {"HOMEBREW/Demo/empty.txt", 0},
                   {"HOMEBREW/Games/a.elf", 70000},  {"HOMEBREW/Games/README", 200},  {"EXTRA/games/b.elf", 100}};
    std::map<std::string, Bytes> source;
    unsigned seed = 10;
    for (const auto& s : sources) {
      fs::create_directories((c / s.path).parent_path());
      writeFile(c / s.path, source[s.path] = randomBytes(s.size, seed++));
    }
    corvane::Project project;
    project.rec[0] = application("Demo", "c:\\HOMEBREW\\", "Demo", "demo.elf", {"data.bin", "empty.txt"});
    project.rec[1].title.store(corvane::separator_title("Games"));
    project.rec[2] = application("Games A", "c:\\HOMEBREW\\", "Games", "a.elf", {"README"});
    project.rec[3] = application("Games B", "c:\\EXTRA\\", "games", "b.elf", {});
    project.rec_count = 4;
    project.make_mode = corvane::kMakeDisc;

    // Drive c maps to the temporary c folder, so C:\CORVANE is folder/c/CORVANE.
    const corvane::DriveMap drives({{'c', c, ""}});
    corvane::HostFileSystem fs(drives);
    corvane::ScriptedMessageBox messages({corvane::Answer::Yes});
    corvane::HostProcessStarter processes(drives);
    cdtool::testing::SilentBuildWindow window;
    corvane::run_build(project, corvane::BuildPaths{"C:\\CORVANE"}, {fs, messages, processes, window});
    ASSERT_FALSE(messages.shown().empty());
    ASSERT_EQ(messages.shown().back().text, "ISO CREATED");
    // The build removes its staging folder when it ends.
    ASSERT_FALSE(fs::exists(c / "CORVANE" / "tmpdir"));
    imageFolder = new fs::path(c / "CORVANE");

    const std::string cnf = systemCnf();
    const std::string installDat = corvane::install_script_text(project);
    // Keys are upper-case disc paths, kept sorted by std::map, which expectSameFileSet relies on.
    expected = new std::map<std::string, Bytes>{{"0.00", readFile(tool / "0.00")},
                                                {"SYSTEM.CNF", Bytes(cnf.begin(), cnf.end())},
                                                {"CORVANE.ELF", discProgram},
                                                {"INSTALL.DAT", Bytes(installDat.begin(), installDat.end())},
                                                {"DEMO/DEMO.ELF", source["HOMEBREW/Demo/demo.elf"]},
                                                {"DEMO/DATA.BIN", source["HOMEBREW/Demo/data.bin"]},
                                                {"DEMO/EMPTY.TXT", {}},
                                                {"GAMES/A.ELF", source["HOMEBREW/Games/a.elf"]},
                                                {"GAMES/README", source["HOMEBREW/Games/README"]},
                                                {"GAMES/B.ELF", source["EXTRA/games/b.elf"]}};
  }

  static void TearDownTestSuite() {
    delete expected;
    delete imageFolder;
    delete folder;
  }

  static std::string run(const std::string& command) {
    std::string out;
    // A failing command only marks the test failed, so later checks still run.
    EXPECT_EQ(runShell("cd '" + imageFolder->string() + "' && " + command, out), 0) << command << "\n" << out;
    return out;
  }

  // Both maps are sorted by key, so equal name vectors mean the same set of files.
  static void expectSameFileSet(const std::map<std::string, Listed>& listed) {
    std::vector<std::string> names, wanted;
    for (const auto& [path, entry] : listed) names.push_back(path);
    for (const auto& [path, bytes] : *expected) wanted.push_back(path);
    EXPECT_EQ(names, wanted);
  }

  static inline TempFolder* folder = nullptr;
  static inline fs::path* imageFolder = nullptr;  // the program folder, with corvane.bin and corvane.cue
  static inline std::map<std::string, Bytes>* expected = nullptr;
};

TEST_F(DiscImage, CdInfoReadsTheVolumeThroughTheCueSheetAndCdReadEveryFile) {
  const std::string info = run("cd-info -c corvane.cue --iso9660 --no-device-info --no-cddb");
  EXPECT_NE(info.find("XA"), std::string::npos) << info;
  EXPECT_NE(info.find("System     : PLAYSTATION"), std::string::npos) << info;
  EXPECT_NE(info.find("Volume     : Corvane 1.0"), std::string::npos) << info;
  EXPECT_NE(info.find("Application: CD-Tool"), std::string::npos) << info;
  const auto listed = parseListing(info);
  expectSameFileSet(listed);
  for (const auto& [path, entry] : listed) {
    EXPECT_EQ(entry.size, expected->at(path).size()) << path;
    EXPECT_EQ(entry.date, "May 07 2005 18:00:00") << path;
    // A zero-size file has no block to read.
    if (entry.size == 0) continue;
    // Whole 2048-byte blocks: 5000 bytes need (5000 + 2047) / 2048 = 3, and the read is cut back
    // to the size below.
    const std::string blocks = std::to_string((entry.size + 2047) / 2048);
    run("cd-read -c corvane.cue -m m2f1 --no-header -s " + std::to_string(entry.lsn) + " -n " + blocks +
        " -o extract.bin");
    Bytes read = readFile(*imageFolder / "extract.bin");
    read.resize(entry.size);
    EXPECT_EQ(read, expected->at(path)) << path;
  }
  // Extents follow the order in which the script creates the files.
  const std::vector<std::string> order = {"0.00",          "SYSTEM.CNF",    "CORVANE.ELF", "INSTALL.DAT",
                                          "DEMO/DATA.BIN", "DEMO/DEMO.ELF", "GAMES/A.ELF", "GAMES/B.ELF",
                                          "GAMES/README"};
  // Only neighbours are compared, each LSN strictly above the one before; EMPTY.TXT is not in this
  // order.
  for (std::size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(listed.at(order[i - 1]).lsn, listed.at(order[i]).lsn) << order[i];
}

TEST_F(DiscImage, IsoReadersReadEveryFileOfTheBchunkExtract) {
  // bchunk writes the data track as extract01.iso in 2048-byte sectors, which the ISO tools read.
  run("bchunk corvane.bin corvane.cue extract");
  const auto listed = parseListing(run("iso-info -l -i extract01.iso"));
  expectSameFileSet(listed);
  for (const auto& [path, bytes] : *expected) {
    // iso-read matches names in the lower case it lists them in, without version.
    run("iso-read -i extract01.iso -e '/" + lower(path) + "' -o file.bin");
    EXPECT_EQ(readFile(*imageFolder / "file.bin"), bytes) << "iso-read " << path;
    // isoinfo wants the recorded identifier: with its dot (README.;1) and version.
    const bool dotted = path.find('.', path.rfind('/') + 1) != std::string::npos;
    run("isoinfo -i extract01.iso -x '/" + path + (dotted ? "" : ".") + ";1' > file.bin");
    EXPECT_EQ(readFile(*imageFolder / "file.bin"), bytes) << "isoinfo " << path;
  }
  const std::string descriptor = run("isoinfo -d -i extract01.iso");
  for (const char* line : {"System id: PLAYSTATION", "Volume id: Corvane 1.0", "Volume set id: Corvane 1.0",
                           "Application id: CD-Tool", "Abstract File id: PLAYSTATION"})
    EXPECT_NE(descriptor.find(line), std::string::npos) << line << "\n" << descriptor;
  // Creation, modification and effective dates: 7 May 2005, 18:00:00.00, offset 0.
  const Bytes iso = readFile(*imageFolder / "extract01.iso");
  // The primary volume descriptor is sector 16 of the extract; these offsets hold its creation,
  // modification and effective dates, each 16 digits and a zero offset byte.
  for (std::size_t at : {813u, 830u, 864u})
    EXPECT_EQ(std::string(iso.begin() + 16 * 2048 + at, iso.begin() + 16 * 2048 + at + 17),
              std::string("2005050718000000") + '\0');
}

TEST_F(DiscImage, EverySectorHasItsAddressEdcAndEcc) {
  const Bytes image = readFile(*imageFolder / "corvane.bin");
  ASSERT_EQ(image.size() % 2352, 0u);
  const std::uint32_t count = static_cast<std::uint32_t>(image.size() / 2352);
  ASSERT_GT(count, 15150u + 22u);
  // The last 150 sectors are formless and the 15000 before them filler.
  const std::uint32_t formless = count - 150, filler = formless - 15000;
  const std::uint8_t* verified = nullptr;  // EDC and parity depend only on bytes 16 onwards
  for (std::uint32_t lba = 0; lba < formless; ++lba) {
    const std::uint8_t* s = image.data() + lba * 2352;
    // A sector equal to the last fully checked one from byte 16 on has the same EDC and parity, so
    // only its header, which carries the address, is checked.
    if (verified && std::memcmp(verified + 16, s + 16, 2336) == 0) {
      ASSERT_EQ(checkHeader(s, lba), "") << "sector " << lba;
      continue;
    }
    ASSERT_EQ(checkSector(s, lba), "") << "sector " << lba;
    verified = s;
  }
  for (std::uint32_t lba = filler; lba < formless; ++lba) {
    const std::uint8_t* s = image.data() + lba * 2352;
    // Submode 0x08 has the data bit and no Form 2 bit; the user data, bytes 24 to 2071, must be
    // zero.
    ASSERT_EQ(s[18], 0x08) << "filler sector " << lba << " is a Form 1 data sector";
    ASSERT_TRUE(std::all_of(s + 24, s + 2072, [](std::uint8_t b) { return b == 0; })) << lba;
  }
  for (std::uint32_t lba = formless; lba < count; ++lba) {
    const std::uint8_t* s = image.data() + lba * 2352;
    ASSERT_EQ(checkHeader(s, lba), "") << "formless sector " << lba;
    // Formless sectors carry no subheader: all bytes after the header are zero.
    ASSERT_TRUE(std::all_of(s + 16, s + 2352, [](std::uint8_t b) { return b == 0; })) << lba;
  }
  // The system area is the template's.
  const Bytes templ = readFile(fs::path(CORVANE_TOOL_DIR) / "iso-template.bin");
  // The first 16 raw sectors are the template's bytes unchanged.
  EXPECT_TRUE(std::equal(templ.begin(), templ.begin() + 16 * 2352, image.begin()));
  // The volume spans the whole image.
  const std::uint8_t* pvd = image.data() + 16 * 2352 + 24;
  std::uint32_t space;
  std::memcpy(&space, pvd + 80, 4);
  // The volume space counts every sector of the image, the trailing formless ones included.
  EXPECT_EQ(space, count);
}

}  // namespace
}  // namespace cdtool::testing
