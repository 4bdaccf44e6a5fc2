// How the kit's font print lays a text out between x1 and x2.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct PlacedGlyph {
  int x;
  int y;
  unsigned char code;
  int advance;
};

// A line ends after a line feed (consumed) or before the first character whose
// advance would make it wider than x2 - x1; a character wider than the whole range
// stands on a line of its own. Alignment 2 centres each line, 3 puts it against x2,
// any other value against x1. Each line is lineHeight below the one before.
// Negative advances count as 0; glyphs of advance 0 are not placed.
std::vector<PlacedGlyph> layoutText(std::string_view text, int x1, int x2, int y, int alignment,
                                    const int8_t (&advances)[256], int lineHeight);
