#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Text and names are Windows-1252 inside the system's own files and media and UTF-8 on the host.
// The five bytes the code page leaves unassigned map to the control characters of the same
// number, so every byte sequence survives a round trip.

// UTF-8 text as Windows-1252, one byte per character; a character the code page lacks
// becomes "?".
std::string to_code_page(std::string_view utf8);
// Windows-1252 bytes as UTF-8 text: also the host's name for a name in the code page.
std::string from_code_page(std::string_view bytes);
// The same, in place of what `out` held, in its storage.
void from_code_page(std::string_view bytes, std::string& out);

// The code page's name for a host name; nothing when the host name holds a character the code
// page lacks or bytes that are not UTF-8, so that no two host names stand for one name.
std::optional<std::string> code_page_name(std::string_view host_name);

// A code-page byte in upper or in lower case; a byte that is no letter, or whose other case the
// code page lacks (such as sharp s), stays.
unsigned char upper_in_code_page(unsigned char c);
unsigned char lower_in_code_page(unsigned char c);
// Whether two code-page names are the same when case is not regarded.
bool same_ignoring_case(std::string_view a, std::string_view b);

// Characters (code points) in UTF-8 text; a byte that starts no valid sequence counts as
// one character.
std::size_t utf8_length(std::string_view utf8);
// The first `count` characters of UTF-8 text.
std::string_view utf8_prefix(std::string_view utf8, std::size_t count);
// The code point of the first character of UTF-8 text; nothing when the text is empty or starts
// with a byte that starts no valid character.
std::optional<char32_t> first_code_point(std::string_view utf8);

// How much of a text a message shows: at most so many characters and so many bytes.
struct ShownLimit {
  std::size_t characters = SIZE_MAX;
  std::size_t bytes = SIZE_MAX;
};
// Whether UTF-8 text holds a control character: U+0000 to U+001F, DEL (U+007F) or U+0080 to
// U+009F. No name holds one, and shown text shows each as "?".
bool holds_control_character(std::string_view utf8);

// UTF-8 text from outside as a message shows it: each control character, each invisible format
// character that changes how a terminal shows the rest of the line (U+200B to U+200F, U+202A to
// U+202E, U+2060 to U+2069 and U+FEFF) and each byte that starts no valid character as "?", so that
// no text can steer the terminal; cut before the first character that would pass the limit.
std::string shown_text(std::string_view utf8, ShownLimit limit = {});

}  // namespace corvane
