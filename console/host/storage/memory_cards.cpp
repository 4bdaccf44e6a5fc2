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

// Clusters a folder takes: two entries per cluster, "." and ".." included.
int folderClusters(const fs::path& folder, int& entries) {
  int clusters = 0;
  entries = 2;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    ++entries;
    if (entry.is_directory(error)) {
      int inner = 0;
      clusters += folderClusters(entry.path(), inner);
    } else {
      clusters += static_cast<int>((entry.file_size(error) + 1023) / 1024);
    }
  }
  return clusters + (entries + 1) / 2;
}

}  // namespace

MemoryCard::MemoryCard(fs::path folder, CardCondition condition) : folder_(std::move(folder)), condition_(condition) {
  std::error_code error;
  if (present()) fs::create_directories(folder_, error);
  if (condition_.freeKB) reservedKB_ = std::max(0, freeKB() - *condition_.freeKB);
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

int MemoryCard::usedClusters() const {
  int entries = 0;
  return folderClusters(folder_, entries);
}

int MemoryCard::freeKB() const {
  if (!formatted()) return 0;
  return std::max(0, kAllocatableClusters - usedClusters() - reservedKB_);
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
