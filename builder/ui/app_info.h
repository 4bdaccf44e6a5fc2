// The builder's version and the maker's web address, as the windows show them.
#pragma once

#include "core/maker.h"

namespace corvane::ui {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
using corvane::kMakerAddress;
// The address as the About box's link shows it.
inline constexpr const char* kMakerAddressShown = "corvane.example.org";

}  // namespace corvane::ui
