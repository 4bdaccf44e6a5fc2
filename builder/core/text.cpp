/*
 * Trims blanks from string views and maps the letter case of UTF-8 text by way of the 8-bit code
 * page. map_letters takes one UTF-8 character at a time, finds its code-page byte, maps that byte
 * and decodes the result back to UTF-8.
 */
#include "core/text.h"

#include "code_page/code_page.h"

namespace corvane {

namespace {

// Maps every character of the 8-bit code page's repertoire through `letter`; characters outside
// the code page survive unchanged.
std::string map_letters(std::string_view utf8, unsigned char (*letter)(unsigned char)) {
  std::string out;
  while (!utf8.empty()) {
    const std::string_view one = utf8_prefix(utf8, 1);
    if (const auto byte = code_page_name(one)) {
      out += from_code_page(std::string(1, static_cast<char>(letter(static_cast<unsigned char>((*byte)[0])))));
    } else {
      // A character with no code-page byte is copied as it stands.
      out += one;
    }
    utf8.remove_prefix(one.size());
  }
  return out;
}

}  // namespace

std::string_view trim_trailing_blanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  // A text of only blanks, or an empty one, gives an empty view; the result points into the
  // caller's text and lives only as long as that text does.
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view trim_blanks(std::string_view text) {
  text = trim_trailing_blanks(text);
  // Trailing blanks go first, so an all-blank text is already empty before the leading search.
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string to_upper(std::string_view utf8) {
  return map_letters(utf8, upper_in_code_page);
}

std::string to_lower(std::string_view utf8) {
  return map_letters(utf8, lower_in_code_page);
}

}  // namespace corvane
