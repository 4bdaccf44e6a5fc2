// Storage calls told to fail, and the card's own steps that fail: each is an error, never an
// empty answer, and nothing on the card changes on it.
#include "storage/file_server.h"
#include "storage/folder_device.h"
#include "storage/memory_cards.h"
#include "storage/storage_faults.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "temp_folder.h"

namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A planned failure hits the nth call of its kind on its device or path, once; other calls and
// other devices go ahead, and the calls on an open file count on the path it was opened by.
TEST(StorageFaults, FailTheNthCallOnADeviceOrAPathOnce) {
  TempFolder folder;
  folder.write("A", "a");
  folder.write("B", "b");
  FolderDevice card(folder.path(), {});
  StorageFaults faults;
  FileServer server([&card](const std::string& name) { return name == "mc0" ? &card : nullptr; }, &faults);
  faults.fail("mc0", StorageCall::Open, 2, -EIO);
  faults.fail("mc0:/B", StorageCall::Read, 1, -EPERM);
  const int a = server.open("mc0:/A", FIO_RDONLY);
  ASSERT_GE(a, 0);
  EXPECT_EQ(-EIO, server.open("mc0:/B", FIO_RDONLY));
  const int b = server.open("mc0:/B", FIO_RDONLY);
  ASSERT_GE(b, 0);
  char byte = 0;
  EXPECT_EQ(1, server.read(a, &byte, 1));
  EXPECT_EQ(-EPERM, server.read(b, &byte, 1));
  EXPECT_EQ(1, server.read(b, &byte, 1));
  EXPECT_EQ('b', byte);
  faults.fail("mc0", StorageCall::OpenFolder, 1, -EIO);
  faults.fail("mc1", StorageCall::Remove, 1, -EIO);
  EXPECT_EQ(-EIO, server.openFolder("mc0:/"));
  EXPECT_EQ(0, server.remove("mc0:/A"));
}

// An open that empties a file does so only once the file it found passed every check: one
// that fails leaves the file whole.
TEST(FolderDevice, AnOpenThatFailsItsCheckLeavesTheFileWhole) {
  TempFolder folder;
  const auto path = folder.write("SAVE.DAT", "saved game");
  bool failCheck = true;
  FolderDeviceRules rules;
  rules.faults = [&failCheck](StorageCall call) { return failCheck && call == StorageCall::OpenCheck ? -EIO : 0; };
  FolderDevice card(folder.path(), rules);
  std::unique_ptr<OpenFile> file;
  EXPECT_EQ(-EIO, card.open({"SAVE.DAT"}, FIO_WRONLY | FIO_CREAT | FIO_TRUNC, file));
  EXPECT_EQ("saved game", fileText(path));
  failCheck = false;
  ASSERT_EQ(0, card.open({"SAVE.DAT"}, FIO_WRONLY | FIO_CREAT | FIO_TRUNC, file));
  EXPECT_EQ("", fileText(path));
}

// A count of the card's room that fails is an error, not a full card: a write or a new folder
// is refused with it, and the card's files stay as they were.
TEST(MemoryCard, ARoomCountThatFailsIsAnError) {
  TempFolder state;
  const auto path = state.write("mc0/SAVE.DAT", "saved game");
  bool failCount = false;
  MemoryCard card(state.path() / "mc0", {},
                  [&failCount](StorageCall call) { return failCount && call == StorageCall::CountRoom ? -EIO : 0; });
  std::unique_ptr<OpenFile> file;
  ASSERT_EQ(0, card.device()->open({"SAVE.DAT"}, FIO_WRONLY, file));
  failCount = true;
  EXPECT_EQ(-EIO, card.freeKB());
  EXPECT_EQ(-EIO, file->write("new", 3));
  EXPECT_EQ(-EIO, card.device()->makeFolder({"NEW"}));
  EXPECT_EQ("saved game", fileText(path));
  failCount = false;
  EXPECT_EQ(3, file->write("new", 3));
}

// A card folder that cannot be opened for the count (here for want of a free descriptor) has
// no room that can be told, where it used to count as an empty card.
TEST(MemoryCard, ACardFolderThatDoesNotOpenHasNoRoomToTell) {
  TempFolder state;
  state.write("mc0/BOOT/BOOT.ELF", std::string(5000, 'b'));
  const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);  // every descriptor below it is taken
  ASSERT_GE(lowest, 0);
  ::close(lowest);
  rlimit saved{};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &saved));
  rlimit none = saved;
  none.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &none));
  const std::optional<int> room = roomAfterSavesKB(state.path() / "mc0", CardKind::Ps2);
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &saved));
  EXPECT_FALSE(room.has_value());
  EXPECT_EQ(8001 - 2 - 2 - 5, roomAfterSavesKB(state.path() / "mc0", CardKind::Ps2).value_or(-1));
}

}  // namespace
