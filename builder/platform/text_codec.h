#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// The builder keeps text as UTF-8 and writes 8-bit text in the system's code page.
// On this host the code page is Windows-1252; its five unassigned bytes map to the
// control characters of the same number, so every byte sequence survives a round trip.

// UTF-8 text as Windows-1252, one byte per character; a character the code page lacks
// becomes "?".
std::string to_code_page(std::string_view utf8);
// Windows-1252 bytes as UTF-8 text.
std::string from_code_page(std::string_view bytes);
// The same, in place of what `out` held, in its storage.
void from_code_page(std::string_view bytes, std::string& out);

// Characters (code points) in UTF-8 text; a byte that starts no valid sequence counts as
// one character.
std::size_t utf8_length(std::string_view utf8);
// The first `count` characters of UTF-8 text.
std::string_view utf8_prefix(std::string_view utf8, std::size_t count);

}  // namespace corvane
