// The maker's web address: the windows show and open it, and the disc image carries it.
#pragma once

#include <string_view>

namespace corvane {

inline constexpr std::string_view kMakerAddress = "https://corvane.example.org/";

}  // namespace corvane
