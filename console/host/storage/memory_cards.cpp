#include "storage/memory_cards.h"

#include <sdk/memcard.h>

#include <algorithm>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Clusters an 8 MB card can allocate (the root folder's first cluster included).
constexpr int kAllocatableClusters = 8001;
// Mode words of card entries in folder listings.
constexpr uint32_t kCardFileMode = 0x8417;
constexpr uint32_t kCardFolderMode = 0x8427;

// How deep the free-space count looks into folders; the card's own are two levels deep.
constexpr int kMaxCountedDepth = 16;
// A PlayStation memory card (or PocketStation) keeps each save in whole blocks of 8 KB.
constexpr uint64_t kSaveBlockKB = 8;

// Clusters a folder takes with all it holds, two entries per cluster ("." and ".."
// included) and a cluster per kilobyte of a file. Links are not followed: like every
// call on the card, the count does not see them.
int64_t folderClusters(int folder, int depth) {
  const std::vector<HostEntry> entries = listFolder(folder);
  int64_t clusters = static_cast<int64_t>(entries.size() + 2 + 1) / 2;
  for (const HostEntry& entry : entries) {
    HostDescriptor inner;
    if (entry.kind == EntryKind::File)
      clusters += static_cast<int64_t>((entry.size + 1023) / 1024);
    else if (depth < kMaxCountedDepth && openSubfolder(folder, entry.name, inner) == 0)
      clusters += folderClusters(inner.get(), depth + 1);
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

int64_t usedKB(const fs::path& folder, CardKind kind) {
  HostDescriptor root;
  if (openFolderPath(folder, {}, false, root) < 0) return holdsSaveBlocks(kind) ? 0 : 1;  // an empty root folder
  return holdsSaveBlocks(kind) ? saveKB(root.get()) : folderClusters(root.get(), 0);
}

}  // namespace

int roomAfterSavesKB(const fs::path& folder, CardKind kind) {
  const int64_t roomKB = holdsSaveBlocks(kind) ? emptyCardKB(kind) : kAllocatableClusters;
  return static_cast<int>(std::max<int64_t>(0, roomKB - usedKB(folder, kind)));
}

MemoryCard::MemoryCard(fs::path folder, CardCondition condition) : folder_(std::move(folder)), condition_(condition) {
  std::error_code error;
  if (present()) fs::create_directories(folder_, error);
  // More free kilobytes than an 8 MB card has make a larger card (the command line stays with
  // nearly full ones; benchmarks ask for a larger card directly).
  if (condition_.freeKB) reservedKB_ = freeKB() - *condition_.freeKB;
  FolderDeviceRules rules;
  rules.fileMode = kCardFileMode;
  rules.folderMode = kCardFolderMode;
  rules.freeKB = [this] { return freeKB(); };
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
  return std::max(0, roomAfterSavesKB(folder_, condition_.kind) - reservedKB_);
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
