/*
 * Exercises the console's storage layer against real host folders and disc images. It covers the
 * file server's handle table and path splitting, and folder devices with their case, read-only and
 * link rules. It also covers memory cards that count the room their files take in clusters or
 * blocks, and ISO 9660 images read both as 2048-byte and as raw 2352-byte sectors. Devices are
 * built over TempFolder directories, the FileServer finds them by name through a lambda, and each
 * test checks the error codes returned and the host files left behind.
 */
#include "storage/device_path.h"
#include "storage/disc_image_device.h"
#include "storage/file_server.h"
#include "storage/folder_device.h"
#include "storage/memory_cards.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "device_listing.h"
#include "temp_folder.h"

namespace {

// A registered device that counts its open files.
int openDriverFiles = 0;
// These driver callbacks keep a running count of the files the server has opened and not yet
// closed.
int countingOpen(IopFile*, const char*, int) { return ++openDriverFiles, 0; }
int countingClose(IopFile*) { return --openDriverFiles, 0; }

// The test opens files until the server refuses with -EMFILE. The driver file opened for that
// refused call must be closed again, so the count ends equal to the handles handed out.
TEST(FileServer, AnOpenRefusedForWantOfHandlesClosesTheDriversFile) {
  IopDeviceOps ops{};
  ops.open = countingOpen;
  ops.close = countingClose;
  IopDevice device{"count", IOP_DEVICE_FILESYSTEM, 1, "counts open files", &ops};
  FileServer server([](const std::string&) -> Device* { return nullptr; });
  ASSERT_EQ(0, server.addDriver(&device));
  int opened = 0;
  while (server.open("count:x", 0) >= 0) ++opened;
  EXPECT_GT(opened, 0);
  EXPECT_EQ(-EMFILE, server.open("count:x", 0));
  EXPECT_EQ(opened, openDriverFiles);
}

TEST(DevicePath, SplitsOnBothSeparatorsAndDropsEmptyParts) {
  // Backslash and slash both separate parts, and the disc's ";1" version is dropped from the last
  // part.
  auto path = splitDevicePath("cdrom0:\\APP\\GAME.ELF;1");
  ASSERT_TRUE(path);
  EXPECT_EQ("cdrom0", path->device);
  EXPECT_EQ((std::vector<std::string>{"APP", "GAME.ELF"}), path->components);
  // An empty part between two slashes is dropped, and so is a "." part.
  path = splitDevicePath("mc0://BOOT/./CORVANE.CNF");
  ASSERT_TRUE(path);
  EXPECT_EQ((std::vector<std::string>{"BOOT", "CORVANE.CNF"}), path->components);
  path = splitDevicePath("rom0:ROMVER");
  ASSERT_TRUE(path);
  EXPECT_EQ((std::vector<std::string>{"ROMVER"}), path->components);
}

// A program's path in a message: UTF-8 for the host's terminal, with no control character that
// a name on a medium could steer it with.
TEST(DevicePath, IsShownInUtf8WithoutControlCharacters) {
  // Names arrive in Windows-1252 and are shown in UTF-8, so 0xC4 becomes the bytes C3 84. ESC and
  // DEL become '?', and so do 0x9D and 0x90. 0x9B is shown as its Windows-1252 character rather
  // than passed through as a raw byte.
  const std::pair<const char*, const char*> cases[] = {
      {"mc0:/BOOT/TESTAPP/TESTAPP.ELF", "mc0:/BOOT/TESTAPP/TESTAPP.ELF"},
      {"mc0:/BOOT/\xC4PP/\xC4PP.ELF", "mc0:/BOOT/\xC3\x84PP/\xC3\x84PP.ELF"},
      {"cdrom0:\\A\x1B[2J\x7F.ELF;1", "cdrom0:\\A?[2J?.ELF;1"},
      {"mass:/\x9D" "0;x\x90" "A\x9B", "mass:/?0;x?A\xE2\x80\xBA"},
  };
  for (const auto& [path, shown] : cases) EXPECT_EQ(shownDevicePath(path), shown) << path;
}

// Each path fails to split: a ".." that climbs above the root, a path with no colon, and one with
// an empty device name.
TEST(DevicePath, NothingLeavesTheRoot) {
  for (const char* bad : {"mc0:/../x", "mass:/a/../../b", "cdrom0:\\..\\etc", "no-device", ":x"})
    EXPECT_FALSE(splitDevicePath(bad)) << bad;
}

// Only a ';' followed by digits, on cdrom0 or cdfs, is dropped. "A;B" keeps its suffix, and the
// card and mass devices keep ";1" as part of the name.
TEST(DevicePath, ANumericVersionIsStrippedOnlyOnTheDisc) {
  const std::pair<const char*, const char*> cases[] = {
      {"cdrom0:\\A.ELF;1", "A.ELF"}, {"cdfs:\\A.ELF;12", "A.ELF"}, {"cdrom0:\\A;B", "A;B"},
      {"mc0:/A.ELF;1", "A.ELF;1"},   {"mc1:/GAME;1", "GAME;1"},     {"mass:/A;1", "A;1"}};
  for (const auto& [path, name] : cases) EXPECT_EQ(name, splitDevicePath(path)->components.back()) << path;
}

// Lookups ignore case, while the listing gives the host's own spelling after the "." and ".."
// entries. The last entry read is the file, so its mode must be a file's mode.
TEST(FolderDevice, CaseInsensitiveNamesAndListingWithDotEntries) {
  TempFolder root;
  root.write("Dir/File.txt", "hello");
  FolderDeviceRules rules;
  rules.caseInsensitive = true;
  FolderDevice device(root.path(), rules);
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(0, device.open({"DIR", "FILE.TXT"}, FIO_RDONLY, file));
  char bytes[8] = {};
  EXPECT_EQ(5, file->read(bytes, sizeof bytes));
  EXPECT_EQ(5, file->seek(0, FIO_SEEK_END));
  std::unique_ptr<OpenFolder> folder;
  ASSERT_EQ(0, device.openFolder({"dir"}, folder));
  FioDirent entry{};
  std::vector<std::string> names;
  while (folder->next(entry) == 1) names.push_back(entry.name);
  EXPECT_EQ((std::vector<std::string>{".", "..", "File.txt"}), names);
  EXPECT_EQ(FIO_MODE_FILE, entry.stat.mode);
}

// Sizes around what a seek's 32-bit result can say (the large files are sparse): a file of
// 4 GiB and 5000 bytes must not pass for one of 5000 bytes.
TEST(FolderDevice, AnEndTheSeekCannotSayIsRefusedAndThePositionStays) {
  const struct {
    uint64_t size;
    int end;
  } cases[] = {{5000, 5000},
               {uint64_t{INT32_MAX}, INT32_MAX},
               {uint64_t{INT32_MAX} + 1, -EOVERFLOW},
               {(uint64_t{1} << 32) + 5000, -EOVERFLOW}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    TempFolder root;
    // Writing four bytes and then growing the file gives a sparse file of the wanted size without
    // writing gigabytes.
    std::filesystem::resize_file(root.write("BIG.BIN", "head"), c.size);
    FolderDevice device(root.path(), {});
    std::unique_ptr<OpenFile> file;
    ASSERT_EQ(0, device.open({"BIG.BIN"}, FIO_RDONLY, file));
    EXPECT_EQ(2, file->seek(2, FIO_SEEK_SET));
    EXPECT_EQ(c.end, file->seek(0, FIO_SEEK_END));
    // A refused seek to the end leaves the position at 2, where the first seek put it.
    const int at = c.end < 0 ? 2 : c.end;
    EXPECT_EQ(at, file->seek(0, FIO_SEEK_CUR));
    // Moving INT32_MAX further from the current position goes past what the result can hold, and
    // the position again stays where it was.
    EXPECT_EQ(-EOVERFLOW, file->seek(INT32_MAX, FIO_SEEK_CUR));
    EXPECT_EQ(at, file->seek(0, FIO_SEEK_CUR));
    std::unique_ptr<OpenFolder> folder;
    ASSERT_EQ(0, device.openFolder({}, folder));
    FioDirent entry{};
    // The empty loop stops on the BIG.BIN entry, so the check below reads that entry's size.
    while (folder->next(entry) == 1 && std::string(entry.name) != "BIG.BIN") {
    }
    // Sizes above UINT32_MAX are listed as UINT32_MAX rather than wrapped, so the last case does
    // not show 5000.
    EXPECT_EQ(std::min<uint64_t>(c.size, UINT32_MAX), entry.stat.size);
  }
}

// Each refusal has its own error: making an existing folder, removing a folder that holds a file,
// and removing a folder as if it were a file. On a read-only device both a creating open and a new
// folder give -EROFS.
TEST(FolderDevice, FolderRulesAndReadOnly) {
  TempFolder root;
  FolderDevice device(root.path(), {});
  EXPECT_EQ(0, device.makeFolder({"A"}));
  EXPECT_EQ(-EEXIST, device.makeFolder({"A"}));
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(0, device.open({"A", "x"}, FIO_WRONLY | FIO_CREAT | FIO_TRUNC, file));
  EXPECT_EQ(3, file->write("abc", 3));
  file.reset();
  EXPECT_EQ(-ENOTEMPTY, device.removeFolder({"A"}));
  EXPECT_EQ(-EISDIR, device.remove({"A"}));
  EXPECT_EQ(0, device.remove({"A", "x"}));
  EXPECT_EQ(0, device.removeFolder({"A"}));
  EXPECT_EQ(-ENOENT, device.open({"A", "x"}, FIO_RDONLY, file));
  FolderDeviceRules readOnly;
  readOnly.readOnly = true;
  FolderDevice disc(root.path(), readOnly);
  EXPECT_EQ(-EROFS, disc.open({"y"}, FIO_WRONLY | FIO_CREAT, file));
  EXPECT_EQ(-EROFS, disc.makeFolder({"B"}));
}

// A device root holding a file, links that lead out of it (to a file, to a folder and
// to a name not yet there) and a pipe, which no open may wait on.
struct LinkedRoot {
  // The pipe is made first; an open that waited on it for a writer would hang the test.
  LinkedRoot() {
    ::mkfifo((root.path() / "PIPE").c_str(), 0644);
    outside.write("secret.txt", "secret");
    outside.write("folder/inner.txt", "inner");
    root.write("REAL.TXT", "real");
    std::filesystem::create_symlink(outside.path() / "secret.txt", root.path() / "SECRET.TXT");
    std::filesystem::create_directory_symlink(outside.path() / "folder", root.path() / "OUT");
    // NEW.TXT is left dangling, so a creating open that followed it would make a file outside the
    // root.
    std::filesystem::create_symlink(outside.path() / "new.txt", root.path() / "NEW.TXT");
  }

  // What is outside, file by file with its bytes.
  std::vector<std::string> outsideFiles() const {
    // The list is sorted so that two snapshots compare equal when nothing outside has changed.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(outside.path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files.push_back(std::filesystem::relative(entry.path(), outside.path()).string() + "=" +
                      std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  TempFolder root, outside;
};

// Each of the three rule sets must refuse every path through a link or to the pipe, and must list
// only the real file. The outside tree and the links must be left untouched.
TEST(FolderDevice, NoLinkLeadsOutOfTheRoot) {
  FolderDeviceRules usb;
  usb.caseInsensitive = true;
  FolderDeviceRules discFolder = usb;
  discFolder.readOnly = true;
  const std::pair<const char*, FolderDeviceRules> devices[] = {{"card", {}}, {"usb", usb}, {"disc", discFolder}};
  for (const auto& [name, rules] : devices) {
    SCOPED_TRACE(name);
    LinkedRoot tree;
    const std::vector<std::string> before = tree.outsideFiles();
    FolderDevice device(tree.root.path(), rules);
    std::unique_ptr<OpenFile> file;
    EXPECT_EQ(-ENOENT, device.open({"SECRET.TXT"}, FIO_RDONLY, file));
    EXPECT_EQ(-ENOENT, device.open({"OUT", "inner.txt"}, FIO_RDONLY, file));
    EXPECT_EQ(-ENOENT, device.open({"PIPE"}, FIO_RDONLY, file));
    EXPECT_EQ((std::vector<std::string>{".", "..", "REAL.TXT"}), listing(device, {}));
    EXPECT_EQ((std::vector<std::string>{"<none>"}), listing(device, {"OUT"}));
    // Each of these must fail: creating through the dangling link, truncating through a file link,
    // writing to the pipe, and writing into the linked folder.
    EXPECT_LT(device.open({"NEW.TXT"}, FIO_WRONLY | FIO_CREAT | FIO_TRUNC, file), 0);
    EXPECT_LT(device.open({"SECRET.TXT"}, FIO_RDWR | FIO_TRUNC, file), 0);
    EXPECT_LT(device.open({"PIPE"}, FIO_WRONLY, file), 0);
    EXPECT_LT(device.open({"OUT", "made.txt"}, FIO_WRONLY | FIO_CREAT, file), 0);
    EXPECT_LT(device.makeFolder({"OUT", "X"}), 0);
    EXPECT_LT(device.remove({"SECRET.TXT"}), 0);
    EXPECT_LT(device.remove({"OUT", "inner.txt"}), 0);
    EXPECT_LT(device.removeFolder({"OUT"}), 0);
    EXPECT_EQ(before, tree.outsideFiles());
    // The refused remove of SECRET.TXT did not delete the link itself either.
    EXPECT_TRUE(std::filesystem::is_symlink(tree.root.path() / "SECRET.TXT"));
  }
}

// One file server serves the card, the mass device and the disc under two names. A creating open
// keeps ";1" in the host name on the first two. On the disc the suffix is dropped, and "game;1"
// finds GAME and its 9 bytes, since case is ignored there.
TEST(FileServer, VersionSuffixIsStrippedOnlyOnTheDisc) {
  TempFolder card, pen, disc;
  disc.write("GAME", "disc game");
  FolderDeviceRules usb;
  usb.caseInsensitive = true;
  FolderDeviceRules discFolder = usb;
  discFolder.readOnly = true;
  FolderDevice mc0(card.path(), {}), mass(pen.path(), usb), cdrom(disc.path(), discFolder);
  FileServer server([&](const std::string& name) -> Device* {
    if (name == "mc0") return &mc0;
    if (name == "mass") return &mass;
    return name == "cdrom0" || name == "cdfs" ? &cdrom : nullptr;
  });
  for (const auto& [path, folder] : {std::pair{"mc0:/GAME;1", card.path()}, std::pair{"mass:/GAME;1", pen.path()}}) {
    const int handle = server.open(path, FIO_WRONLY | FIO_CREAT | FIO_TRUNC);
    ASSERT_GE(handle, 0) << path;
    server.close(handle);
    EXPECT_TRUE(std::filesystem::exists(folder / "GAME;1")) << path;
    EXPECT_FALSE(std::filesystem::exists(folder / "GAME")) << path;
  }
  for (const char* path : {"cdrom0:\\GAME;1", "cdfs:\\game;1"}) {
    const int handle = server.open(path, FIO_RDONLY);
    ASSERT_GE(handle, 0) << path;
    char bytes[16] = {};
    EXPECT_EQ(9, server.read(handle, bytes, sizeof bytes)) << path;
    server.close(handle);
  }
}

// An empty card shows 8000 KB, which is 8001 less one cluster for the root. A 2000-byte file under
// BOOT takes two 1024-byte clusters, and the root and BOOT each grow to two.
TEST(MemoryCard, FreeSpaceOfAnEightMegabyteCard) {
  TempFolder state;
  MemoryCard card(state.path() / "mc0", {});
  EXPECT_EQ(8000, card.freeKB());
  // Root and folder hold three entries each (two clusters each), the file two clusters.
  state.write("mc0/BOOT/a", std::string(2000, 'x'));
  EXPECT_EQ(8001 - 2 - 2 - 2, card.freeKB());
  // The first information result is -1 and the next one is 0.
  EXPECT_EQ(-1, card.informationResult());
  EXPECT_EQ(0, card.informationResult());
}

// Links to the card itself, to its parent and to a file leave the room as it was without them.
TEST(MemoryCard, LinksInTheCardAreNeitherFollowedNorCounted) {
  TempFolder state;
  MemoryCard card(state.path() / "mc0", {});
  state.write("mc0/BOOT/a", std::string(2000, 'x'));
  std::filesystem::create_directory_symlink(state.path() / "mc0", state.path() / "mc0/BOOT/SELF");
  std::filesystem::create_directory_symlink("..", state.path() / "mc0/BOOT/UP");
  std::filesystem::create_symlink(state.path() / "mc0/BOOT/a", state.path() / "mc0/ALIAS");
  EXPECT_EQ(8001 - 2 - 2 - 2, card.freeKB());
}

// With 2 KB of room, the new entry takes one cluster. A 2000-byte write needs two clusters and is
// refused whole, so the 1024-byte write that follows still fits exactly.
TEST(MemoryCard, NearlyFullCardRefusesWritesBeyondItsRoom) {
  TempFolder state;
  MemoryCard card(state.path() / "mc0", CardCondition{CardKind::Ps2, 2});
  EXPECT_EQ(2, card.freeKB());
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(0, card.device()->open({"f"}, FIO_WRONLY | FIO_CREAT, file));
  EXPECT_EQ(1, card.freeKB());  // the new entry made the root folder grow
  EXPECT_EQ(-ENOSPC, file->write(std::string(2000, 'x').data(), 2000));
  EXPECT_EQ(1024, file->write(std::string(1024, 'x').data(), 1024));
  EXPECT_EQ(0, card.freeKB());
}

// Only the formatted Ps2 card has a device. Both PlayStation kinds show 120 KB, and an absent card
// answers -10.
TEST(MemoryCard, ConditionsGiveTypeFormatAndResult) {
  struct Case {
    CardKind kind;
    int type;
    bool formatted;
    int result;
    bool hasDevice;
    int freeKB;
  };
  const Case cases[] = {{CardKind::Ps2, 2, true, -1, true, 8000},
                        {CardKind::Unformatted, 2, false, -2, false, 0},
                        {CardKind::Ps1, 1, true, -1, false, 120},
                        {CardKind::PocketStation, 3, true, -1, false, 120},
                        {CardKind::Absent, 0, false, -10, false, 0}};
  for (const Case& c : cases) {
    TempFolder state;
    MemoryCard card(state.path() / "mc0", CardCondition{c.kind, {}});
    EXPECT_EQ(c.type, card.type());
    EXPECT_EQ(c.formatted, card.formatted());
    EXPECT_EQ(c.result, card.informationResult());
    EXPECT_EQ(c.hasDevice, card.device() != nullptr);
    EXPECT_EQ(c.freeKB, card.freeKB());
  }
}

// A PlayStation memory card holds 15 blocks of 8 KB, and each save takes whole blocks.
TEST(MemoryCard, APlayStationCardCountsItsSavesInBlocks) {
  for (CardKind kind : {CardKind::Ps1, CardKind::PocketStation}) {
    TempFolder state;
    MemoryCard card(state.path() / "mc0", CardCondition{kind, {}});
    state.write("mc0/SAVE1", std::string(100, 's'));
    state.write("mc0/SAVE2", std::string(8 * 1024 + 1, 's'));
    state.write("mc0/EMPTY", "");
    // SAVE1 takes one 8 KB block, and SAVE2, one byte over a block, takes two. Even the empty save
    // takes one block, so 120 - 8 - 16 - 8 = 88.
    EXPECT_EQ(120 - 8 - 16 - 8, card.freeKB());
    // A card condition with a room given shows that room directly, 16 KB here.
    MemoryCard nearlyFull(state.path() / "mc1", CardCondition{kind, 16});
    EXPECT_EQ(16, nearlyFull.freeKB());
  }
}

// Makes folders "D" that many deep on the card as a program makes them; the path of a file in
// the deepest.
std::vector<std::string> pathAtDepth(Device& card, int depth) {
  // Each makeFolder is checked as it goes, so a refused level fails at that depth.
  std::vector<std::string> path;
  for (int level = 0; level < depth; ++level) {
    path.push_back("D");
    EXPECT_EQ(0, card.makeFolder(path));
  }
  path.push_back("F");
  return path;
}

// However deep a program makes folders, what they hold counts: the card shows no more room
// than it has, and writes and folders beyond it are refused. Each folder holding one entry
// takes two clusters.
TEST(MemoryCard, FoldersAndFilesCountAtAnyDepth) {
  for (int depth : {1, 15, 16, 17, 18, 200}) {
    SCOPED_TRACE(depth);
    TempFolder state;
    MemoryCard card(state.path() / "mc0", CardCondition{CardKind::Ps2, 1000});
    std::vector<std::string> path = pathAtDepth(*card.device(), depth);
    std::unique_ptr<OpenFile> file;
    ASSERT_EQ(0, card.device()->open(path, FIO_WRONLY | FIO_CREAT, file));
    // At depth 15 this gives 1000 - 1 - 30 = 969 KB.
    const int left = 1000 - 1 - 2 * depth;  // the root's one cluster grows to two, and each folder takes two
    EXPECT_EQ(left, card.freeKB());
    // One byte more than the room left needs one more cluster, so it is refused; exactly the room
    // left then fits.
    const std::string bytes(static_cast<size_t>(left) * 1024 + 1, 'x');
    EXPECT_EQ(-ENOSPC, file->write(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(left * 1024, file->write(bytes.data(), left * 1024));
    EXPECT_EQ(0, card.freeKB());
    path.back() = "E";
    // With no room left, a new folder beside F is refused as well.
    EXPECT_EQ(-ENOSPC, card.device()->makeFolder(path));
  }
}

// The count holds no descriptor for each level it is in: a tree deeper than the descriptors
// the process may have open counts whole.
TEST(MemoryCard, ATreeDeeperThanTheOpenFileLimitCountsWhole) {
  // With at most 64 descriptors allowed, a count that held one descriptor per level would run out
  // long before 200.
  constexpr int kDepth = 200;
  TempFolder state;
  MemoryCard card(state.path() / "mc0", {});
  std::string deepest = "mc0";
  for (int level = 0; level < kDepth; ++level) deepest += "/D";
  state.write(deepest + "/F", std::string(3000, 'x'));
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &saved));
  rlimit low = saved;
  low.rlim_cur = 64;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &low));
  const int free = card.freeKB();
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &saved));
  // The root and each of the 200 folders hold one entry and take two clusters each, and the
  // 3000-byte file takes three: 8001 - 2 - 400 - 3 = 7596.
  EXPECT_EQ(8001 - 2 - 2 * kDepth - 3, free);
}

}  // namespace

namespace {

// Five thousand bytes that differ from block to block.
std::string gameBytes() {
  std::string bytes(5000, '\0');
  // Adding i / 2048 shifts the pattern every 2048 bytes, so a sector read from the wrong place
  // differs from what is expected.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 2048);
  return bytes;
}

// Enough files for a folder whose listing spans several sectors.
constexpr int kManyFiles = 120;

// The names run from FILE1000.DAT to FILE1119.DAT. All are the same length, so their sorted order
// is their index order, and each file holds its own name.
std::string manyName(int i) { return "FILE" + std::to_string(1000 + i) + ".DAT"; }

// An ISO 9660 image made by genisoimage from a folder holding INSTALL.DAT, APP/GAME.ELF
// and MANY with kManyFiles small files.
std::filesystem::path makeIso(const TempFolder& work) {
  work.write("tree/INSTALL.DAT", "* script\r\n");
  work.write("tree/APP/GAME.ELF", gameBytes());
  for (int i = 0; i < kManyFiles; ++i) work.write("tree/MANY/" + manyName(i), manyName(i));
  const auto iso = work.path() / "disc.iso";
  const std::string command = "genisoimage -quiet -o '" + iso.string() + "' '" + (work.path() / "tree").string() + "'";
  // The result is an empty path when the command fails, which the tests take to mean genisoimage
  // is missing.
  return std::system(command.c_str()) == 0 ? iso : std::filesystem::path();
}

// The same image as raw 2352-byte sectors (sync, header, data, empty error codes).
std::filesystem::path makeRaw(const TempFolder& work, const std::filesystem::path& iso) {
  std::ifstream in(iso, std::ios::binary);
  const auto raw = work.path() / "disc.bin";
  std::ofstream out(raw, std::ios::binary);
  std::vector<char> data(2048);
  // The loop ends on the first read that cannot fill 2048 bytes. Each sector is written as 12 sync
  // bytes, a 4-byte header, the data and 288 zero bytes.
  for (uint32_t sector = 0; in.read(data.data(), 2048); ++sector) {
    // Addresses start 150 sectors in, the two-second offset at 75 sectors a second. Sector 0 gets
    // minutes 0, seconds 2 and frame 0 in BCD, then mode 1.
    const uint32_t lba = sector + 150;
    auto bcd = [](uint32_t v) { return static_cast<char>((v / 10) << 4 | v % 10); };
    const char sync[12] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};
    const char header[4] = {bcd(lba / 75 / 60), bcd(lba / 75 % 60), bcd(lba % 75), 1};
    out.write(sync, 12).write(header, 4).write(data.data(), 2048);
    out.write(std::string(288, '\0').data(), 288);
  }
  return raw;
}

std::string readAll(Device& device, const std::vector<std::string>& path) {
  std::unique_ptr<OpenFile> file;
  if (device.open(path, FIO_RDONLY, file) < 0) return "<none>";
  std::string bytes(10000, '\0');
  bytes.resize(static_cast<size_t>(file->read(bytes.data(), static_cast<int>(bytes.size()))));
  return bytes;
}

TEST(DiscImage, IsoAndRawImagesReadAlike) {
  TempFolder work;
  const auto iso = makeIso(work);
  if (iso.empty()) GTEST_SKIP() << "genisoimage is not installed";
  // Both images are read through one device type and must give the same files, listings and
  // errors.
  for (const auto& image : {iso, makeRaw(work, iso)}) {
    SCOPED_TRACE(image.string());
    auto device = DiscImageDevice::open(image.string());
    ASSERT_TRUE(device);
    EXPECT_EQ("* script\r\n", readAll(*device, {"INSTALL.DAT"}));
    EXPECT_EQ(gameBytes(), readAll(*device, {"APP", "GAME.ELF"}));
    EXPECT_EQ("<none>", readAll(*device, {"MISSING.DAT"}));
    std::unique_ptr<OpenFile> file;
    EXPECT_EQ(-EROFS, device->open({"NEW"}, FIO_WRONLY | FIO_CREAT, file));
    std::unique_ptr<OpenFolder> folder;
    ASSERT_EQ(0, device->openFolder({}, folder));
    FioDirent entry{};
    std::vector<std::string> names;
    while (folder->next(entry) == 1) names.push_back(entry.name);
    EXPECT_EQ((std::vector<std::string>{".", "..", "APP", "INSTALL.DAT", "MANY"}), names);
    // A folder listing longer than one sector: every entry listed and found.
    ASSERT_EQ(0, device->openFolder({"MANY"}, folder));
    names.clear();
    while (folder->next(entry) == 1) names.push_back(entry.name);
    // The listing holds kManyFiles entries plus the two dot entries, in name order.
    ASSERT_EQ(size_t{kManyFiles + 2}, names.size());
    for (int i = 0; i < kManyFiles; ++i) {
      EXPECT_EQ(manyName(i), names[static_cast<size_t>(i) + 2]);
      EXPECT_EQ(manyName(i), readAll(*device, {"MANY", manyName(i)}));
    }
  }
  // A plain file that is not an image does not open as a disc.
  EXPECT_FALSE(DiscImageDevice::open((work.path() / "tree" / "INSTALL.DAT").string()));
}

// Makes the image's record of INSTALL.DAT claim nearly 4 GB (0xFFFFF000 bytes).
bool claimHugeInstallDat(const std::filesystem::path& iso) {
  std::fstream image(iso, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(image)), std::istreambuf_iterator<char>());
  const size_t name = bytes.find("INSTALL.DAT;1");
  if (name == std::string::npos) return false;
  const char both[8] = {0, -16, -1, -1, -1, -1, -16, 0};  // 0xFFFFF000 little- then big-endian
  // In an ISO 9660 directory record the name starts at byte 33 and the data length at byte 10. The
  // length is stored little-endian and then big-endian in eight bytes, so this one write covers
  // both copies.
  image.seekp(static_cast<std::streamoff>(name - 33 + 10)).write(both, sizeof both);
  return static_cast<bool>(image);
}

// A damaged image whose INSTALL.DAT claims nearly 4 GB: the open fails at the image's end.
TEST(DiscImage, SizeBeyondTheImageFailsToOpen) {
  TempFolder work;
  const auto iso = makeIso(work);
  if (iso.empty()) GTEST_SKIP() << "genisoimage is not installed";
  ASSERT_TRUE(claimHugeInstallDat(iso));
  auto device = DiscImageDevice::open(iso.string());
  ASSERT_TRUE(device);
  std::unique_ptr<OpenFile> file;
  // The open is refused because the claimed extent runs past the image's end. Other files in the
  // same image still read.
  EXPECT_EQ(-EIO, device->open({"INSTALL.DAT"}, FIO_RDONLY, file));
  EXPECT_EQ(gameBytes(), readAll(*device, {"APP", "GAME.ELF"}));
}

// The same image made sparse up to 4.4 GB, so that the huge file is all there: it opens
// at once and reads in part.
TEST(DiscImage, HugeFileOfASparseImageOpensAndReadsInPart) {
  TempFolder work;
  const auto iso = makeIso(work);
  if (iso.empty()) GTEST_SKIP() << "genisoimage is not installed";
  ASSERT_TRUE(claimHugeInstallDat(iso));
  // Growing the image to 4.4 GB makes room for the claimed 0xFFFFF000 bytes.
  std::filesystem::resize_file(iso, 4'400'000'000);
  auto device = DiscImageDevice::open(iso.string());
  ASSERT_TRUE(device);
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(0, device->open({"INSTALL.DAT"}, FIO_RDONLY, file));
  std::string bytes(10, '?');
  EXPECT_EQ(10, file->read(bytes.data(), 10));
  EXPECT_EQ("* script\r\n", bytes);
  // A seek inside the int range works, and the bytes there lie in the sparse tail, so they read as
  // zeros.
  EXPECT_EQ(2'000'000'001, file->seek(2'000'000'001, FIO_SEEK_SET));
  EXPECT_EQ(4, file->read(bytes.data(), 4));
  EXPECT_EQ(std::string(4, '\0'), bytes.substr(0, 4));
  EXPECT_EQ(-EOVERFLOW, file->seek(0, FIO_SEEK_END));  // the size does not fit the result
  // The refused seek leaves the position just after the 4 bytes read, at 2,000,000,005.
  EXPECT_EQ(2'000'000'005, file->seek(0, FIO_SEEK_CUR));
}

}  // namespace
