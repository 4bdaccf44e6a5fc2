// The two memory cards: each a folder under the state folder, with the kind,
// formatted flag and free space of an 8 MB card, or of a PlayStation memory card of 15
// blocks of 8 KB.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "run/options.h"
#include "storage/folder_device.h"

// Free kilobytes of a formatted card of that kind holding what the folder holds: the empty
// card's room less the clusters, or the blocks, its files and folders take. Nothing when the
// count cannot finish: a folder that is there cannot be opened or listed, or the folders moved
// under it.
std::optional<int> roomAfterSavesKB(const std::filesystem::path& folder, CardKind kind);

class MemoryCard {
 public:
  // faults: the planned failure of one of the card's calls (its open's check, its room count),
  // or 0; none when empty.
  MemoryCard(std::filesystem::path folder, CardCondition condition, std::function<int(StorageCall)> faults = {});
  MemoryCard(const MemoryCard&) = delete;
  MemoryCard& operator=(const MemoryCard&) = delete;

  // Card type and formatted flag as the card library reports them.
  int type() const;
  bool formatted() const;
  bool present() const { return condition_.kind != CardKind::Absent && !pulled_; }
  // Takes the card out of its slot or puts it back; its files stay in the folder.
  void pull();
  void insert();
  // Free kilobytes of the card holding what the folder holds: clusters of an 8 MB card, or
  // blocks of a PlayStation memory card. -EIO when the count fails: the room is not known,
  // which is not the same as no room.
  int freeKB() const;
  // The card's file system, when it is a formatted PlayStation 2 card.
  Device* device();

  // The card library's answer to an information call: 0 the same card as last
  // time, -1 a formatted card, -2 an unformatted card, -10 no card.
  int informationResult();

 private:
  std::filesystem::path folder_;
  CardCondition condition_;
  int reservedKB_ = 0;
  bool reported_ = false;
  bool pulled_ = false;
  std::function<int(StorageCall)> faults_;
  std::unique_ptr<FolderDevice> device_;
};
