// Unpacking real disc images onto a temporary drive e: through the image-reader plugin, loaded by
// name from beside the program as the builder loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "builder_script.h"
#include "core/bas_iso.h"
#include "disc_fixture.h"
#include "platform/host_file_system.h"
#include "platform/plugin_image_reader.h"
#include "platform/scripted_message_box.h"
#include "recording_progress.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using isotest::Bytes;

// The three forms an image takes on c:: the plain image of 2048-byte sectors, or the same image
// wrapped by isotest::wrap_raw into raw sectors of mode 1 or mode 2 form 1.
enum class Format { iso, raw_mode1, raw_mode2_form1 };

// Every folder (with a trailing "/") and file under `root`, relative to it.
std::set<std::string> tree(const fs::path& root) {
  // A folder is listed with a trailing "/", so an empty folder such as NOTHING still shows, and a
  // folder and a file of one name differ; generic_string gives "/" separators on every host.
  std::set<std::string> names;
  for (const auto& item : fs::recursive_directory_iterator(root))
    names.insert(fs::relative(item.path(), root).generic_string() +
                 (item.is_directory() ? "/" : ""));
  return names;
}

// Each test gets a fresh TempFolder: the constructor lays out a source tree, makes plain.iso from
// it and keeps its bytes in `iso`, and the tests put that image, or a changed copy, on c: and
// unpack it onto e:.
class PenImage : public ::testing::Test {
 protected:
  PenImage() {
    fs::create_directories(c_root);
    fs::create_directories(e_root);
    // DATA\SUB\DEEP gives three folder levels, and NOTHING is a folder with no files.
    fs::create_directories(source / "DATA" / "SUB" / "DEEP");
    fs::create_directories(source / "NOTHING");
    isotest::writeFile(source / "SYSTEM.CNF", Bytes{'B', 'O', 'O', 'T', '2', '\n'});
    isotest::writeFile(source / "EMPTY.TXT", {});
    isotest::writeFile(source / "AAAAAAAA.AAA", Bytes{'o', 'k'});
    // 300001 bytes span 147 sectors of 2048, the last holding 993 bytes; X.BIN's 4099 bytes fill
    // two sectors and 3 bytes of a third.
    isotest::writeFile(source / "DATA" / "FILE.BIN", isotest::random_bytes(300001, 1));
    isotest::writeFile(source / "DATA" / "BBBBBBBB.BBB", Bytes{'o', 'k'});
    isotest::writeFile(source / "DATA" / "SUB" / "DEEP" / "X.BIN",
                         isotest::random_bytes(4099, 2));
    isotest::make_iso(source, temp.path / "plain.iso");
    iso = isotest::readFile(temp.path / "plain.iso");
  }

  // Puts an image on c: in the given form and returns its Windows-form path.
  std::string put_image(const Bytes& image, Format format) {
    const std::string name = format == Format::iso ? "DISC.ISO" : "DISC.BIN";
    // `mode` is only read for the raw forms; for a plain image the image is written as it is.
    const auto mode =
        format == Format::raw_mode1 ? isotest::RawMode::mode1 : isotest::RawMode::mode2_form1;
    isotest::writeFile(c_root / name,
                         format == Format::iso ? image : isotest::wrap_raw(image, mode));
    // The caller gets the path in the form the builder uses, which `files` maps to c_root.
    return "C:\\" + name;
  }

  // basISO unpacks through the reader, which loads its plugin with `loader`, and reports to
  // msgbox, `status` and `bar`; the destination is always the root of e:.
  void extract(const std::string& image, LibraryLoader& loader) {
    PluginImageReader reader(loader, files.drives());
    basISO module(reader, files, msgbox, [] {});
    std::string dest = "e:\\";
    module.ExtractImage(dest, image, status, bar);
  }
  // The plugin is looked for beside the test program, as the builder looks for it.
  void extract(const std::string& image) { extract(image, beside_program); }
  // Every folder and file of the source arrived on e:, byte for byte, and nothing else did.
  void expect_unpacked_whole() {
    // Tree equality covers the names and which of them are folders; the loop then compares the
    // bytes of every regular file.
    EXPECT_EQ(tree(e_root), tree(source));
    for (const auto& item : fs::recursive_directory_iterator(source)) {
      if (!item.is_regular_file()) continue;
      EXPECT_EQ(isotest::readFile(e_root / fs::relative(item.path(), source)), isotest::readFile(item.path()))
          << item.path();
    }
  }

  isotest::TempFolder temp;
  const fs::path source = temp.path / "source";
  const fs::path c_root = temp.path / "c";
  // e: lies at run_root/a/b/e, so a write that escapes the drive would still land inside run_root,
  // where a test can see it.
  const fs::path run_root = temp.path / "run";  // three levels above the drive
  const fs::path e_root = run_root / "a" / "b" / "e";
  HostFileSystem files{DriveMap({{'c', c_root, ""}, {'e', e_root, "PEN"}})};
  HostLibraryLoader beside_program = HostLibraryLoader::beside_program();
  ScriptedMessageBox msgbox;
  testing::RecordingStatus status;
  testing::RecordingBar bar;
  Bytes iso;
};

TEST_F(PenImage, EveryFileAndFolderLevelArrivesByteIdenticalFromEachImageForm) {
  for (const Format format : {Format::iso, Format::raw_mode1, Format::raw_mode2_form1}) {
    SCOPED_TRACE(static_cast<int>(format));
    // e: and the progress values are reset for each form, so files or a final 100 left by the
    // previous form cannot pass for this one.
    fs::remove_all(e_root);
    fs::create_directories(e_root);
    bar.values.clear();
    extract(put_image(iso, format));
    // The first message is streamed only when the check fails, that is when there is one.
    EXPECT_TRUE(msgbox.shown().empty()) << msgbox.shown().front().text;
    expect_unpacked_whole();
    ASSERT_FALSE(bar.values.empty());
    EXPECT_EQ(bar.values.back(), 100);
    // Captions carry lower-case Windows-form paths, so this one shows that progress reached the
    // third folder level.
    EXPECT_NE(std::find(status.captions.begin(), status.captions.end(), "data\\sub\\deep\\x.bin"),
              status.captions.end());
  }
}

// The image's path crosses to the reader in the code page: names of it outside ASCII find the image.
TEST_F(PenImage, AnImageNamedInTheCodePageOutsideAsciiArrivesByteIdentical) {
  // Both the folder and the file name hold characters outside ASCII, so the path is looked up
  // through the name conversion at both levels.
  fs::create_directories(c_root / "Fr\u00fchling");
  isotest::writeFile(c_root / "Fr\u00fchling" / "\u00c6gir \u20ac.iso", iso);
  extract("C:\\Fr\u00fchling\\\u00c6gir \u20ac.iso");
  EXPECT_TRUE(msgbox.shown().empty()) << msgbox.shown().front().text;
  expect_unpacked_whole();
}

TEST_F(PenImage, ARawImageWrittenByOurCdToolArrivesByteIdentical) {
  // CORVANE_TOOL_DIR holds the disc tool and the file "0.00" that the disc carries at its root.
  const fs::path tool = CORVANE_TOOL_DIR;
  const std::vector<cdtool::testing::StagedFile> apps = {
      {"DEMO", "DEMO.ELF", isotest::random_bytes(300000, 3)},
      {"DEMO", "EMPTY.TXT", {}},
      {"TOOLS", "README", isotest::random_bytes(200, 4)},
  };
  const Bytes disc_program = isotest::random_bytes(4113, 5);
  const std::string install_dat = "* Corvane\r\n_TITLE Demo\r\n";
  // The staged folder c:\tmpdir gets the tool, the disc program, INSTALL.DAT and each
  // application's files; the command run there must exit with 0 and writes the image
  // C:\corvane.bin, with `err` holding its error output.
  cdtool::testing::stage(c_root / "tmpdir", tool, disc_program, install_dat, apps);
  std::string err;
  ASSERT_EQ(cdtool::testing::runBuilderCommand(c_root / "tmpdir", err), 0) << err;

  extract("C:\\corvane.bin");
  EXPECT_TRUE(msgbox.shown().empty()) << msgbox.shown().front().text;
  const std::string cnf = cdtool::testing::systemCnf();
  // The disc root holds these four files, and each application's files go into its own folder.
  std::map<std::string, Bytes> expected{
      {"0.00", isotest::readFile(tool / "0.00")},
      {"SYSTEM.CNF", Bytes(cnf.begin(), cnf.end())},
      {"CORVANE.ELF", disc_program},
      {"INSTALL.DAT", Bytes(install_dat.begin(), install_dat.end())}};
  for (const auto& app : apps) expected[app.folder + "/" + app.name] = app.bytes;
  // `expected` holds only files, so the two application folders are added to the names by hand.
  std::set<std::string> names{"DEMO/", "TOOLS/"};
  for (const auto& [name, bytes] : expected) {
    names.insert(name);
    EXPECT_EQ(isotest::readFile(e_root / name), bytes) << name;
  }
  // Equality with the whole tree means the disc carries nothing beyond the expected files and
  // folders.
  EXPECT_EQ(tree(e_root), names);
  EXPECT_EQ(bar.values.back(), 100);
}

TEST_F(PenImage, AReadErrorInTheTestPassWritesNothing) {
  // The image is cut two sectors into FILE.BIN's extent, e.g. an extent at sector 30 leaves 32 ×
  // 2048 = 65536 bytes, so the file cannot be read whole while the files before it still can.
  const std::size_t file_lba = isotest::extent_of(iso, isotest::find_record(iso, "FILE.BIN;1"));
  Bytes cut = iso;
  cut.resize((file_lba + 2) * 2048);
  for (const Format format : {Format::iso, Format::raw_mode2_form1}) {
    msgbox.clear();
    extract(put_image(cut, format));
    ASSERT_EQ(msgbox.shown().size(), 1u);
    EXPECT_EQ(msgbox.shown()[0].text, "Error: reading file DATA\\FILE.BIN");
    // Nothing is written, not even the files readable before the cut: the failure comes in a pass
    // that reads before any write.
    EXPECT_TRUE(fs::is_empty(e_root));
  }
}

TEST_F(PenImage, HostileEntryNamesAreReportedAndWriteNothingOutsideTheDrive) {
  // Each hostile case rewrites one entry's name in the image; only that entry is refused, with a
  // single Information message, while the rest still unpack and progress reaches 100.
  for (const isotest::HostileName& c : isotest::kHostileNames) {
    SCOPED_TRACE(c.entry);
    const Bytes image = isotest::with_hostile_name(iso, c);
    fs::remove_all(e_root);
    fs::create_directories(e_root);
    msgbox.clear();
    extract(put_image(image, Format::raw_mode2_form1));
    ASSERT_EQ(msgbox.shown().size(), 1u);
    EXPECT_EQ(msgbox.shown()[0].text, std::string("Error creating directory or file: ") + c.entry);
    EXPECT_EQ(msgbox.shown()[0].style, Buttons::Ok | Icon::Information);
    // run_root may hold only the folders leading to e: and what lies under e:, so any write above
    // the drive breaks this equality.
    std::set<std::string> on_the_drive{"a/", "a/b/", "a/b/e/"};
    for (const std::string& name : tree(e_root)) on_the_drive.insert("a/b/e/" + name);
    EXPECT_EQ(tree(run_root), on_the_drive);
    EXPECT_EQ(isotest::readFile(e_root / "DATA" / "SUB" / "DEEP" / "X.BIN"),
              isotest::readFile(source / "DATA" / "SUB" / "DEEP" / "X.BIN"));
    EXPECT_EQ(bar.values.back(), 100);
  }
}

// Links on the drive that lead off it are never written through, whether they stand for a folder on
// the way or for the entry itself: each such entry is reported as one that cannot be created.
TEST_F(PenImage, LinksThatLeadOffTheDriveAreNeverWrittenThrough) {
  // `outside` is within run_root but off the drive; DATA on e: becomes a folder link to it and
  // SYSTEM.CNF a file link to its "old" file.
  const fs::path outside = run_root / "outside";
  fs::create_directories(outside);
  isotest::writeFile(outside / "SYSTEM.CNF", Bytes{'o', 'l', 'd'});
  fs::create_directory_symlink(outside, e_root / "DATA");
  fs::create_symlink(outside / "SYSTEM.CNF", e_root / "SYSTEM.CNF");
  extract(put_image(iso, Format::iso));
  std::set<std::string> refused;
  for (const auto& shown : msgbox.shown()) {
    // Every message must be the creation failure; the text after ": " is the refused entry's
    // Windows-form name.
    ASSERT_TRUE(shown.text.starts_with("Error creating directory or file: ")) << shown.text;
    refused.insert(shown.text.substr(shown.text.find(": ") + 2));
  }
  // Every entry under DATA is refused, since its folder leads off the drive, and so is SYSTEM.CNF.
  EXPECT_EQ(refused, (std::set<std::string>{"DATA", "DATA\\BBBBBBBB.BBB", "DATA\\FILE.BIN", "DATA\\SUB",
                                            "DATA\\SUB\\DEEP", "DATA\\SUB\\DEEP\\X.BIN", "SYSTEM.CNF"}));
  EXPECT_EQ(tree(outside), std::set<std::string>{"SYSTEM.CNF"});
  EXPECT_EQ(isotest::readFile(outside / "SYSTEM.CNF"), (Bytes{'o', 'l', 'd'}));
  // An entry with no link on its way still arrives.
  EXPECT_EQ(isotest::readFile(e_root / "AAAAAAAA.AAA"), (Bytes{'o', 'k'}));
}

// Links on the drive that stay on it keep their host meaning: entries are unpacked where they lead,
// by a relative or an absolute target, and the links stay links.
TEST_F(PenImage, LinksThatStayOnTheDriveAreWrittenThrough) {
  // DATA links by a target relative to e_root and SYSTEM.CNF by an absolute target to a file that
  // does not exist yet.
  const fs::path store = e_root / "STORE";
  fs::create_directories(store / "DATA");
  fs::create_directory_symlink("STORE/DATA", e_root / "DATA");
  fs::create_symlink(store / "SYSTEM.CNF", e_root / "SYSTEM.CNF");
  extract(put_image(iso, Format::iso));
  EXPECT_TRUE(msgbox.shown().empty()) << msgbox.shown().front().text;
  std::set<std::string> in_data;
  for (const std::string& name : tree(source))
    if (name.starts_with("DATA/") && name != "DATA/") in_data.insert(name.substr(5));
  EXPECT_EQ(tree(store / "DATA"), in_data);
  EXPECT_EQ(isotest::readFile(store / "DATA" / "SUB" / "DEEP" / "X.BIN"),
            isotest::readFile(source / "DATA" / "SUB" / "DEEP" / "X.BIN"));
  EXPECT_EQ(isotest::readFile(store / "SYSTEM.CNF"), isotest::readFile(source / "SYSTEM.CNF"));
  // Unpacking writes through the links and keeps them as links.
  EXPECT_TRUE(fs::is_symlink(e_root / "DATA"));
  EXPECT_TRUE(fs::is_symlink(e_root / "SYSTEM.CNF"));
}

// Names are 8-bit in the system's code page: a folder entry and the files in it land in one folder.
TEST_F(PenImage, AnEightBitFolderNameIsOneFolderOnTheDrive) {
  // DATA is renamed to an 8-bit name; on the host the folder is looked for under the Unicode form
  // given below.
  const isotest::HostileName accented{"DATA", "\xC9T\xC9S", "\xC9T\xC9S"};
  extract(put_image(isotest::with_hostile_name(iso, accented), Format::iso));
  EXPECT_TRUE(msgbox.shown().empty()) << msgbox.shown().front().text;
  const fs::path folder = e_root / u8"\u00c9T\u00c9S";
  EXPECT_EQ(isotest::readFile(folder / "FILE.BIN"), isotest::readFile(source / "DATA" / "FILE.BIN"));
  std::set<std::string> expected;
  for (const std::string& name : tree(source))
    expected.insert(name.starts_with("DATA/") ? folder.filename().string() + name.substr(4) : name);
  EXPECT_EQ(tree(e_root), expected);
}

// The reader takes Windows-form paths, hands the plugin host paths and reports the image by the
// name it was opened with.
TEST_F(PenImage, TheReaderTranslatesPathsBetweenTheBuilderAndThePlugin) {
  // The reader is driven without basISO, to see the paths on each side of it.
  PluginImageReader reader(beside_program, files.drives());
  std::string name = put_image(iso, Format::iso);
  OpenArchiveData request{};
  // ArcName points into `name`, which must outlive the open call.
  request.ArcName = name.data();
  request.OpenMode = IsoPlugin::open_extract;
  void* handle = reader.OpenArchive(request);
  ASSERT_NE(handle, nullptr);
  HeaderData header{};
  // A nonzero return ends the test, so the loop cannot run past the last header looking for
  // SYSTEM.CNF.
  do ASSERT_EQ(reader.ReadHeader(handle, header), 0);
  while (std::string(header.FileName) != "SYSTEM.CNF");
  // The header names the image by the Windows-form path it was opened with, not by its host path.
  EXPECT_STREQ(header.ArcName, "C:\\DISC.ISO");
  EXPECT_EQ(reader.ProcessFile(handle, IsoPlugin::extract, "q:\\", "SYSTEM.CNF"),
            IsoPlugin::create_failed);  // no such drive
  EXPECT_EQ(reader.ProcessFile(handle, IsoPlugin::extract, "e:\\", "SYSTEM.CNF"), 0);
  EXPECT_EQ(isotest::readFile(e_root / "SYSTEM.CNF"), isotest::readFile(source / "SYSTEM.CNF"));
  EXPECT_EQ(reader.CloseArchive(handle), 0);

  // An image on a drive that no map holds cannot be opened, and the failure is also left in
  // OpenResult.
  std::string unmapped = "q:\\DISC.ISO";
  request.ArcName = unmapped.data();
  EXPECT_EQ(reader.OpenArchive(request), nullptr);
  EXPECT_EQ(request.OpenResult, IsoPlugin::open_failed);
}

TEST_F(PenImage, APluginThatCannotBeLoadedIsReportedAndNothingIsWritten) {
  // temp.path holds no plugin, so loading fails with a Critical message that names the library.
  HostLibraryLoader elsewhere(temp.path);
  extract(put_image(iso, Format::iso), elsewhere);
  ASSERT_EQ(msgbox.shown().size(), 1u);
  EXPECT_EQ(msgbox.shown()[0].text, "Error: loading image reader: libiso.so");
  EXPECT_EQ(msgbox.shown()[0].style, Buttons::Ok | Icon::Critical);
  EXPECT_TRUE(fs::is_empty(e_root));
}

TEST_F(PenImage, AFileThatIsNoImageCannotBeOpened) {
  // 40000 bytes reach past sector 16, where an ISO 9660 volume descriptor would start, yet hold
  // none.
  isotest::writeFile(c_root / "TEXT.ISO", Bytes(40000, 'x'));
  extract("C:\\TEXT.ISO");
  ASSERT_EQ(msgbox.shown().size(), 1u);
  EXPECT_EQ(msgbox.shown()[0].text, "Error: opening archive: C:\\TEXT.ISO");
  EXPECT_TRUE(fs::is_empty(e_root));
}

}  // namespace
}  // namespace corvane
