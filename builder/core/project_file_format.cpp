/*
 * Parses and formats the entry count that the project file keeps on one of its lines, and splits
 * the file's text into lines. parse_count reads a signed decimal, ignoring blanks anywhere, and
 * rounds any fraction half to even. saved_count narrows the result to 0 through kSavedEntries.
 */
#include <algorithm>
#include <cctype>

#include "core/project_files.h"
#include "core/project.h"

namespace corvane {

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether the digits after the point, as a fraction, round the number up: above one
// half, or exactly one half with an odd whole part.
bool rounds_up(std::string_view fraction, long whole) {
  if (fraction.empty() || fraction[0] < '5') return false;
  if (fraction[0] > '5') return true;
  if (fraction.find_first_not_of('0', 1) != std::string_view::npos) return true;
  // An exact half goes to the even neighbour: "2.5" stays 2 and "3.5" becomes 4.
  return whole % 2 == 1;
}

}  // namespace

std::string count_text(int count) {
  // A count that is not negative gets a blank where the sign would be: 7 gives " 7" and -3 gives
  // "-3".
  std::string text(1, count < 0 ? '-' : ' ');
  text += std::to_string(count < 0 ? -count : count);
  return text;
}

std::optional<int> parse_count(std::string_view line) {
  std::string text;
  for (char c : line) {
    // Blanks are dropped wherever they stand, so "1 2" reads as 12. A carriage return stays in the
    // text and makes the parse fail.
    if (c != ' ' && c != '\t' && c != '\n') text += c;
  }
  std::string_view rest = text;
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest.remove_prefix(1);
  const auto whole_end = std::min(rest.find_first_not_of("0123456789"), rest.size());
  std::string_view whole_digits = rest.substr(0, whole_end);
  std::string_view fraction = rest.substr(whole_end);
  if (fraction.starts_with('.')) fraction.remove_prefix(1);
  else if (!fraction.empty()) return std::nullopt;
  // A lone sign or point holds no digits and is refused, while ".5" reads as 0.
  if (!std::all_of(fraction.begin(), fraction.end(), is_digit) || (whole_digits.empty() && fraction.empty())) {
    return std::nullopt;
  }
  long whole = 0;
  // Capping the value at a million keeps a long run of digits from overflowing.
  for (char c : whole_digits) whole = std::min(whole * 10 + (c - '0'), 1000000L);  // far beyond any count
  if (rounds_up(fraction, whole)) ++whole;
  return static_cast<int>(negative ? -whole : whole);
}

std::optional<int> saved_count(std::string_view line) {
  const auto count = parse_count(line);
  if (!count || *count < 0 || *count > kSavedEntries) return std::nullopt;
  return count;
}

std::vector<std::string> text_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      line += text[i];
      continue;
    }
    lines.push_back(std::move(line));
    line.clear();
    // CR LF ends one line, not two. A bare LF stays inside the line.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  // Text after the last break is a line of its own, but an empty tail adds no line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace corvane
