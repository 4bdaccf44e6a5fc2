// Names on the folder devices: programs name entries in Windows-1252, the host folder holds
// them in UTF-8, and a host name without a Windows-1252 form is out of the programs' reach.
#include "storage/folder_device.h"
#include "storage/memory_cards.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "device_listing.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// "ÄPP" and "dätä.txt" as a program names them and as the host does.
const std::string kApp = "\xC4PP", kHostApp = "\xC3\x84PP";
const std::string kData = "d\xE4t\xE4.txt", kHostData = "d\xC3\xA4t\xC3\xA4.txt";

// Host names that have no Windows-1252 form: a character outside the code page, and bytes
// that are not UTF-8 (here "Ä" as the code page writes it).
const std::string kForeign = "\xE6\x97\xA5.TXT", kRawBytes = "\xC4.TXT";

struct Rules {
  const char* name;
  bool caseInsensitive;
  bool readOnly;
};
constexpr Rules kDevices[] = {{"card", false, false}, {"usb", true, false}, {"disc folder", true, true}};

FolderDevice deviceOf(const fs::path& root, const Rules& rules) {
  FolderDeviceRules folderRules;
  folderRules.caseInsensitive = rules.caseInsensitive;
  folderRules.readOnly = rules.readOnly;
  return FolderDevice(root, folderRules);
}

std::string readAll(Device& device, const std::vector<std::string>& path) {
  std::unique_ptr<OpenFile> file;
  if (device.open(path, FIO_RDONLY, file) < 0) return "<none>";
  char bytes[64] = {};
  const int got = file->read(bytes, sizeof bytes);
  return got < 0 ? "<error>" : std::string(bytes, static_cast<size_t>(got));
}

std::string hostBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FolderDeviceNames, AProgramsNameOpensAndListsTheHostsUtf8Name) {
  for (const Rules& rules : kDevices) {
    SCOPED_TRACE(rules.name);
    TempFolder root;
    root.write(kHostApp + "/" + kHostData, "data");
    FolderDevice device = deviceOf(root.path(), rules);
    EXPECT_EQ("data", readAll(device, {kApp, kData}));
    EXPECT_EQ((std::vector<std::string>{".", "..", kApp}), listing(device, {}));
    EXPECT_EQ((std::vector<std::string>{".", "..", kData}), listing(device, {kApp}));
    // Without regard to case, Ä matches ä as A matches a.
    const std::string upperData = "D\xC4T\xC4.TXT", lowerApp = "\xE4pp";
    EXPECT_EQ(rules.caseInsensitive ? "data" : "<none>", readAll(device, {lowerApp, upperData}));
  }
}

TEST(FolderDeviceNames, AProgramsNameIsCreatedAndRemovedUnderTheHostsUtf8Name) {
  for (const Rules& rules : kDevices) {
    if (rules.readOnly) continue;
    SCOPED_TRACE(rules.name);
    TempFolder root;
    FolderDevice device = deviceOf(root.path(), rules);
    ASSERT_EQ(0, device.makeFolder({kApp}));
    std::unique_ptr<OpenFile> file;
    ASSERT_EQ(0, device.open({kApp, kData}, FIO_WRONLY | FIO_CREAT | FIO_TRUNC, file));
    EXPECT_EQ(4, file->write("made", 4));
    file.reset();
    EXPECT_EQ("made", hostBytes(root.path() / kHostApp / kHostData));
    EXPECT_EQ(0, device.remove({kApp, kData}));
    EXPECT_EQ(0, device.removeFolder({kApp}));
    EXPECT_TRUE(fs::is_empty(root.path()));
  }
}

// Names that no program can spell are neither listed nor opened, written over or removed, and
// a folder that holds only such names is not empty to the programs but is not removed either.
TEST(FolderDeviceNames, AHostNameWithoutACodePageFormIsOutOfReach) {
  for (const Rules& rules : kDevices) {
    SCOPED_TRACE(rules.name);
    TempFolder root;
    for (const std::string& name : {kForeign, kRawBytes, "DIR/" + kForeign}) root.write(name, "host's own");
    root.write("\xE6\x97\xA5/INNER.TXT", "host's own");
    FolderDevice device = deviceOf(root.path(), rules);
    EXPECT_EQ((std::vector<std::string>{".", "..", "DIR"}), listing(device, {}));
    EXPECT_EQ((std::vector<std::string>{".", ".."}), listing(device, {"DIR"}));
    // "Ä.TXT" and "ä.txt" are the host's UTF-8 "Ä.TXT", not its raw bytes; "?" is only itself.
    for (const std::string& name : {std::string("\xC4.TXT"), std::string("\xE4.txt"), std::string("?.TXT")}) {
      EXPECT_EQ("<none>", readAll(device, {name})) << name;
      EXPECT_EQ(rules.readOnly ? -EROFS : -ENOENT, device.remove({name})) << name;
      std::unique_ptr<OpenFile> file;
      if (!rules.readOnly && device.open({name}, FIO_WRONLY | FIO_CREAT | FIO_TRUNC, file) == 0) {
        file.reset();
        EXPECT_EQ(0, device.remove({name})) << name;
      }
    }
    EXPECT_EQ("<none>", readAll(device, {"?", "INNER.TXT"}));
    EXPECT_LT(device.removeFolder({"DIR"}), 0);
    for (const std::string& name : {kForeign, kRawBytes, "DIR/" + kForeign, std::string("\xE6\x97\xA5/INNER.TXT")})
      EXPECT_EQ("host's own", hostBytes(root.path() / name)) << name;
    EXPECT_FALSE(fs::exists(root.path() / "\xC3\x84.TXT"));
  }
}

TEST(MemoryCardNames, AHostNameWithoutACodePageFormIsNotCounted) {
  TempFolder state;
  MemoryCard card(state.path() / "mc0", {});
  state.write("mc0/BOOT/a", std::string(2000, 'x'));
  const int free = card.freeKB();
  state.write("mc0/BOOT/" + kRawBytes, std::string(5000, 'x'));
  state.write("mc0/" + kForeign + "/INNER", std::string(5000, 'x'));
  EXPECT_EQ(free, card.freeKB());
  state.write("mc0/BOOT/" + kHostData, std::string(5000, 'x'));
  EXPECT_EQ(free - 5, card.freeKB());  // five clusters; the folder's third entry shares its cluster
  state.write("mc0/BOOT/" + kHostApp + "/" + kHostData, std::string(5000, 'x'));
  EXPECT_EQ(free - 5 - 1 - 2 - 5, card.freeKB());  // an entry's cluster, the folder's two, the file's
}

}  // namespace
