#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/app_rec.h"

namespace corvane {

inline constexpr int kTableSlots = 101;    // slots 0 to 100 of `rec`
inline constexpr int kSavedEntries = 100;  // records in a record file

enum MakeMode : std::int16_t { kMakeDisc = 0, kMakePen = 1 };

// The project the builder's windows share: one instance, handed to every window.
struct Project {
  std::vector<app_rec> rec = std::vector<app_rec>(kTableSlots);      // entries in project order
  std::vector<app_rec> rec_tmp = std::vector<app_rec>(kTableSlots);  // scratch table of `reorder`
  std::int16_t rec_count = 0;
  std::int16_t make_mode = kMakeDisc;
  std::string pen_drive;  // such as "e:"; empty until set

  // Whether the table has a free slot for one more entry.
  bool can_add() const { return rec_count < kTableSlots; }
};

// rec_count held within the table, 0 to 101.
inline int entry_count(const Project& project) { return std::clamp<int>(project.rec_count, 0, kTableSlots); }

}  // namespace corvane
