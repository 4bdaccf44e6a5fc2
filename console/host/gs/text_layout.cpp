/*
 * Splits text into lines that fit between x1 and x2, measures each line to place its start by
 * alignment, then emits each visible glyph's position and advance.
 */
#include "gs/text_layout.h"

#include <algorithm>

namespace {

constexpr unsigned char kLineFeed = 10;

int lineStart(int x1, int x2, int width, int alignment) {
  // The integer halving rounds toward zero. For example, x1=0, x2=100 and width 41 start the line
  // at 29.
  if (alignment == 2) return x1 + (x2 - x1 - width) / 2;
  if (alignment == 3) return x2 - width;
  return x1;
}

}  // namespace

std::vector<PlacedGlyph> layoutText(std::string_view text, int x1, int x2, int y, int alignment,
                                    const int8_t (&advances)[256], int lineHeight) {
  std::vector<PlacedGlyph> placed;
  const int range = x2 - x1;
  size_t at = 0;
  int lineY = y;
  while (at < text.size()) {
    // Take one line: [at, end), then skip a line feed that ended it.
    size_t end = at;
    int width = 0;
    while (end < text.size()) {
      const auto code = static_cast<unsigned char>(text[end]);
      if (code == kLineFeed) break;
      const int advance = std::max<int>(advances[code], 0);
      // The end > at test puts at least one character on every line, so an over-wide character
      // cannot stall the loop.
      if (end > at && width + advance > range) break;
      width += advance;
      ++end;
    }
    int x = lineStart(x1, x2, width, alignment);
    for (size_t i = at; i < end; ++i) {
      const auto code = static_cast<unsigned char>(text[i]);
      const int advance = std::max<int>(advances[code], 0);
      if (advance > 0) placed.push_back({x, lineY, code, advance});
      x += advance;
    }
    // Only a line feed is consumed. After a width break, the next character starts the following
    // line, and consecutive line feeds still move lineY down.
    at = end < text.size() && static_cast<unsigned char>(text[end]) == kLineFeed ? end + 1 : end;
    lineY += lineHeight;
  }
  return placed;
}
