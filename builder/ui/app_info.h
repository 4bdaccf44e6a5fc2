// The builder's version and the maker's web address, as the windows show them.
#pragma once

namespace corvane::ui {

inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr const char* kMakerAddress = "http://corvane.example/";
// The address as the About box's link shows it.
inline constexpr const char* kMakerAddressShown = "corvane.example";

}  // namespace corvane::ui
