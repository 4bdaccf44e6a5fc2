#pragma once

#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view kCrLf = "\r\n";

// The text without its trailing blanks; leading blanks, NULs and line breaks stay.
std::string_view trim_trailing_blanks(std::string_view text);
// The text without leading and trailing blanks.
std::string_view trim_blanks(std::string_view text);
// Every lower-case letter of the 8-bit code page's repertoire turned into upper case.
std::string to_upper(std::string_view utf8);
// Every upper-case letter of the 8-bit code page's repertoire turned into lower case.
std::string to_lower(std::string_view utf8);

}  // namespace corvane
