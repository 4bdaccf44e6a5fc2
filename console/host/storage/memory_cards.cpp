#include "storage/memory_cards.h"

#include <fcntl.h>
#include <sdk/memcard.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Clusters an 8 MB card can allocate (the root folder's first cluster included).
constexpr int kAllocatableClusters = 8001;
// Mode words of card entries in folder listings.
constexpr uint32_t kCardFileMode = 0x8417;
constexpr uint32_t kCardFolderMode = 0x8427;

// A PlayStation memory card (or PocketStation) keeps each save in whole blocks of 8 KB.
constexpr uint64_t kSaveBlockKB = 8;

// A folder of the count's walk: which folder it is, and its subfolders still to count.
struct Level {
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::string> subfolders;  // host names
};

// Adds the clusters of the open folder's entries, two entries per cluster ("." and ".."
// included), and a cluster per kilobyte of each file; the folder becomes the deepest level.
bool enter(int folder, std::vector<Level>& levels, int64_t& clusters) {
  struct stat info {};
  if (::fstat(folder, &info) != 0) return false;
  Level level{info.st_dev, info.st_ino, {}};
  const std::vector<HostEntry> entries = listFolder(folder);
  clusters += static_cast<int64_t>(entries.size() + 2 + 1) / 2;
  for (const HostEntry& entry : entries) {
    if (entry.kind == EntryKind::File)
      clusters += static_cast<int64_t>((entry.size + 1023) / 1024);
    else
      level.subfolders.push_back(entry.name);
  }
  levels.push_back(std::move(level));
  return true;
}

// Moves from the open folder to its parent through "..", when that is the folder of the level
// above: a folder moved while the count walks it could lead elsewhere.
bool backUp(HostDescriptor& folder, const Level& parent) {
  HostDescriptor up(::openat(folder.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (up.get() < 0 || ::fstat(up.get(), &info) != 0) return false;
  if (info.st_dev != parent.device || info.st_ino != parent.inode) return false;
  folder = std::move(up);
  return true;
}

// Clusters the open folder takes with all it holds, at any depth. The walk keeps one folder
// open and goes back up through "..", so neither the call stack nor the open descriptors
// grow with the depth. Links are not followed: like every call on the card, the count does
// not see them. Nothing when the walk cannot finish (the folders moved under it, or a folder
// that is there cannot be opened), so that the card never shows room it does not have.
std::optional<int64_t> treeClusters(HostDescriptor folder) {
  std::vector<Level> levels;
  int64_t clusters = 0;
  if (!enter(folder.get(), levels, clusters)) return std::nullopt;
  while (!levels.empty()) {
    std::vector<std::string>& subfolders = levels.back().subfolders;
    if (subfolders.empty()) {
      levels.pop_back();
      if (!levels.empty() && !backUp(folder, levels.back())) return std::nullopt;
      continue;
    }
    const std::string name = std::move(subfolders.back());
    subfolders.pop_back();
    HostDescriptor inner;
    const int opened = openSubfolder(folder.get(), name, inner);
    if (opened == -ENOENT || opened == -EACCES) continue;  // gone, a link now, or closed to the card too
    if (opened < 0 || !enter(inner.get(), levels, clusters)) return std::nullopt;
    folder = std::move(inner);
  }
  return clusters;
}

// Kilobytes the saves in the folder of a PlayStation memory card take: each file a block
// at least. Such a card has no folders.
int64_t saveKB(int folder) {
  int64_t kilobytes = 0;
  for (const HostEntry& entry : listFolder(folder)) {
    if (entry.kind != EntryKind::File) continue;
    const uint64_t blocks = std::max<uint64_t>(1, (entry.size + kSaveBlockKB * 1024 - 1) / (kSaveBlockKB * 1024));
    kilobytes += static_cast<int64_t>(blocks * kSaveBlockKB);
  }
  return kilobytes;
}

// Whether a card of that kind is a PlayStation memory card or a PocketStation, which count in blocks.
bool holdsSaveBlocks(CardKind kind) { return kind == CardKind::Ps1 || kind == CardKind::PocketStation; }

std::optional<int64_t> usedKB(const fs::path& folder, CardKind kind) {
  HostDescriptor root;
  const int opened = openFolderPath(folder, {}, false, root);
  if (opened == -ENOENT) return holdsSaveBlocks(kind) ? 0 : 1;  // an empty root folder
  if (opened < 0) return std::nullopt;
  if (holdsSaveBlocks(kind)) return saveKB(root.get());
  return treeClusters(std::move(root));
}

}  // namespace

std::optional<int> roomAfterSavesKB(const fs::path& folder, CardKind kind) {
  const int64_t roomKB = holdsSaveBlocks(kind) ? emptyCardKB(kind) : kAllocatableClusters;
  const std::optional<int64_t> used = usedKB(folder, kind);
  if (!used) return std::nullopt;
  return static_cast<int>(std::max<int64_t>(0, roomKB - *used));
}

MemoryCard::MemoryCard(fs::path folder, CardCondition condition, std::function<int(StorageCall)> faults)
    : folder_(std::move(folder)), condition_(condition), faults_(std::move(faults)) {
  std::error_code error;
  if (present()) fs::create_directories(folder_, error);
  // More free kilobytes than an 8 MB card has make a larger card (the command line stays with
  // nearly full ones; benchmarks ask for a larger card directly). The start checks counted the
  // room already; a count that fails now reserves nothing.
  if (condition_.freeKB) {
    const int room = freeKB();
    reservedKB_ = room < 0 ? 0 : room - *condition_.freeKB;
  }
  FolderDeviceRules rules;
  rules.fileMode = kCardFileMode;
  rules.folderMode = kCardFolderMode;
  rules.freeKB = [this] { return freeKB(); };
  rules.faults = faults_;
  device_ = std::make_unique<FolderDevice>(folder_, rules);
}

int MemoryCard::type() const {
  if (!present()) return MC_CARD_NONE;
  switch (condition_.kind) {
    case CardKind::Absent: return MC_CARD_NONE;
    case CardKind::Ps1: return MC_CARD_PS1;
    case CardKind::PocketStation: return MC_CARD_POCKETSTATION;
    case CardKind::Ps2:
    case CardKind::Unformatted: return MC_CARD_PS2;
  }
  return MC_CARD_NONE;
}

bool MemoryCard::formatted() const { return present() && condition_.kind != CardKind::Unformatted; }

int MemoryCard::freeKB() const {
  if (!formatted()) return 0;
  if (faults_)
    if (const int fault = faults_(StorageCall::CountRoom)) return fault;
  const std::optional<int> room = roomAfterSavesKB(folder_, condition_.kind);
  if (!room) return -EIO;
  return std::max(0, *room - reservedKB_);
}

Device* MemoryCard::device() { return condition_.kind == CardKind::Ps2 && present() ? device_.get() : nullptr; }

void MemoryCard::pull() {
  pulled_ = true;
  reported_ = false;
}

void MemoryCard::insert() {
  if (!pulled_) return;
  pulled_ = false;
  std::error_code error;
  fs::create_directories(folder_, error);
}

int MemoryCard::informationResult() {
  if (!present()) return -10;
  if (std::exchange(reported_, true)) return 0;
  return formatted() ? -1 : -2;
}
