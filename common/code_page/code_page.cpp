#include "code_page/code_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace corvane {

namespace {

// Code points of bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kInvalid = 0xFFFFFFFF;

struct Decoded {
  char32_t code_point;
  std::size_t size;
};

// Length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t sequence_size(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

// The character at the start of `text`; an invalid sequence decodes as one byte.
Decoded decode_one(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t size = sequence_size(lead);
  if (size == 1) return {lead, 1};
  if (size == 0 || size > text.size()) return {kInvalid, 1};
  char32_t cp = lead & (0x7F >> size);
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {kInvalid, 1};
    cp = (cp << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[size] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {kInvalid, 1};
  return {cp, size};
}

// The code page's byte for a character, or nothing when it has none.
std::optional<char> encode_one(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return std::nullopt;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// How many bytes at the start of `bytes` are below 0x80, eight at a time where it can: record
// files are mostly blanks and zero bytes.
std::size_t ascii_prefix(std::string_view bytes) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t count = 0;
  for (std::uint64_t word = 0; count + sizeof word <= bytes.size(); count += sizeof word) {
    std::memcpy(&word, bytes.data() + count, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (count < bytes.size() && static_cast<unsigned char>(bytes[count]) < 0x80) ++count;
  return count;
}

bool is_control_character(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Invisible characters that change how a terminal shows the rest of a line: zero-width spaces and
// joiners, direction marks, embeddings and overrides, isolates, and a byte-order mark.
bool is_invisible_format_character(char32_t cp) {
  return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) ||
         cp == 0xFEFF;
}

// Whether a message shows a decoded character as "?".
bool is_hidden_when_shown(char32_t cp) {
  return cp == kInvalid || is_control_character(cp) || is_invisible_format_character(cp);
}

}  // namespace

std::string to_code_page(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const Decoded d = decode_one(utf8);
    out += encode_one(d.code_point).value_or('?');
    utf8.remove_prefix(d.size);
  }
  return out;
}

std::optional<std::string> code_page_name(std::string_view host_name) {
  std::string out;
  out.reserve(host_name.size());
  while (!host_name.empty()) {
    const Decoded d = decode_one(host_name);
    const std::optional<char> byte = encode_one(d.code_point);
    if (!byte) return std::nullopt;
    out += *byte;
    host_name.remove_prefix(d.size);
  }
  return out;
}

std::string from_code_page(std::string_view bytes) {
  std::string out;
  from_code_page(bytes, out);
  return out;
}

void from_code_page(std::string_view bytes, std::string& out) {
  out.clear();
  out.reserve(bytes.size());
  while (!bytes.empty()) {
    const std::size_t plain = ascii_prefix(bytes);
    out.append(bytes.data(), plain);  // the same bytes in UTF-8
    bytes.remove_prefix(plain);
    if (bytes.empty()) break;
    const auto byte = static_cast<unsigned char>(bytes.front());
    append_utf8(out, byte < 0xA0 ? kHighControls[byte - 0x80] : byte);
    bytes.remove_prefix(1);
  }
}

unsigned char upper_in_code_page(unsigned char c) {
  switch (c) {
    case 0x9A: return 0x8A;  // s with caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z with caron
    case 0xFF: return 0x9F;  // y with diaeresis
    case 0xF7: return c;     // division sign
    default:
      if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
      return c >= 0xE0 ? static_cast<unsigned char>(c - 0x20) : c;
  }
}

unsigned char lower_in_code_page(unsigned char c) {
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    case 0xD7: return c;  // multiplication sign
    default:
      if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
      return c >= 0xC0 && c <= 0xDE ? static_cast<unsigned char>(c + 0x20) : c;
  }
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lower_in_code_page(static_cast<unsigned char>(x)) == lower_in_code_page(static_cast<unsigned char>(y));
         });
}

std::size_t utf8_length(std::string_view utf8) {
  std::size_t count = 0;
  while (!utf8.empty()) {
    utf8.remove_prefix(decode_one(utf8).size);
    ++count;
  }
  return count;
}

std::string_view utf8_prefix(std::string_view utf8, std::size_t count) {
  std::size_t bytes = 0;
  for (; count > 0 && bytes < utf8.size(); --count) bytes += decode_one(utf8.substr(bytes)).size;
  return utf8.substr(0, bytes);
}

std::optional<char32_t> first_code_point(std::string_view utf8) {
  if (utf8.empty()) return std::nullopt;
  const char32_t cp = decode_one(utf8).code_point;
  if (cp == kInvalid) return std::nullopt;
  return cp;
}

bool holds_control_character(std::string_view utf8) {
  while (!utf8.empty()) {
    const Decoded d = decode_one(utf8);
    if (d.code_point != kInvalid && is_control_character(d.code_point)) return true;
    utf8.remove_prefix(d.size);
  }
  return false;
}

std::string shown_text(std::string_view utf8, ShownLimit limit) {
  std::string shown;
  for (std::size_t characters = 0; characters < limit.characters && !utf8.empty(); ++characters) {
    const Decoded d = decode_one(utf8);
    const std::string_view character = is_hidden_when_shown(d.code_point) ? "?" : utf8.substr(0, d.size);
    if (shown.size() + character.size() > limit.bytes) break;
    shown += character;
    utf8.remove_prefix(d.size);
  }
  return shown;
}

}  // namespace corvane
