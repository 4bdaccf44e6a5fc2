#include "core/text.h"

#include "platform/text_codec.h"

namespace corvane {

namespace {

// Lower-case letters of Windows-1252 above ASCII whose upper case lies elsewhere in it.
unsigned char upper_of_extended(unsigned char c) {
  switch (c) {
    case 0x9A: return 0x8A;  // s with caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z with caron
    case 0xFF: return 0x9F;  // y with diaeresis
    case 0xF7: return c;     // division sign
    default: return c >= 0xE0 ? static_cast<unsigned char>(c - 0x20) : c;
  }
}

// Upper-case letters of Windows-1252 above ASCII whose lower case lies elsewhere in it.
unsigned char lower_of_extended(unsigned char c) {
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    case 0xD7: return c;  // multiplication sign
    default: return c >= 0xC0 && c <= 0xDE ? static_cast<unsigned char>(c + 0x20) : c;
  }
}

// Maps every character of the 8-bit code page's repertoire through `ascii` (below 0x80) or
// `extended` (above); characters outside the code page survive unchanged.
template <typename Ascii, typename Extended>
std::string map_letters(std::string_view utf8, Ascii ascii, Extended extended) {
  std::string out;
  while (!utf8.empty()) {
    const std::string_view one = utf8_prefix(utf8, 1);
    const std::string byte = to_code_page(one);
    const auto c = static_cast<unsigned char>(byte[0]);
    if (one.size() == 1 && static_cast<unsigned char>(one[0]) < 0x80) {
      out += static_cast<char>(ascii(static_cast<unsigned char>(one[0])));
    } else if (c >= 0x80 && byte != "?") {
      out += from_code_page(std::string(1, static_cast<char>(extended(c))));
    } else {
      out += one;
    }
    utf8.remove_prefix(one.size());
  }
  return out;
}

}  // namespace

std::string_view trim_trailing_blanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trim_blanks(std::string_view text) {
  text = trim_trailing_blanks(text);
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string to_upper(std::string_view utf8) {
  return map_letters(
      utf8, [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; }, upper_of_extended);
}

std::string to_lower(std::string_view utf8) {
  return map_letters(
      utf8, [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }, lower_of_extended);
}

}  // namespace corvane
