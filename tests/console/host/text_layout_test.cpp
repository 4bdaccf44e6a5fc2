/*
 * Checks layoutText, which places each character of a text at an x and y between x1 and x2, using
 * a 256-entry table of advances and a line height of 16. Widths gives every code 8 except a few,
 * so expected positions can be worked out by hand. lineOf gathers, in order, the characters placed
 * at one y, so each line's text can be checked. The cases cover alignments 1, 2 and 3, line feeds,
 * breaking when the next character would pass x2, and characters that place nothing.
 */
#include "gs/text_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Widths {
  Widths() {
    for (auto& w : advances) w = 8;
    advances[' '] = 4;
    advances['\n'] = 0;
    advances['i'] = 4;
    advances['W'] = 13;
  }
  int8_t advances[256];
};

std::string lineOf(const std::vector<PlacedGlyph>& glyphs, int y) {
  std::string text;
  for (const PlacedGlyph& g : glyphs)
    if (g.y == y) text += static_cast<char>(g.code);
  return text;
}

TEST(TextLayout, LeftAlignedAdvancesByWidths) {
  Widths w;
  // a is 8 wide and i is 4, so a lands at 10, i at 18 and b at 22.
  const auto glyphs = layoutText("aib", 10, 200, 50, 1, w.advances, 16);
  ASSERT_EQ(3u, glyphs.size());
  EXPECT_EQ(10, glyphs[0].x);
  EXPECT_EQ(18, glyphs[1].x);
  EXPECT_EQ(22, glyphs[2].x);
  EXPECT_EQ(50, glyphs[2].y);
}

TEST(TextLayout, LineFeedStartsNextLineSixteenLowerAtX1) {
  Widths w;
  const auto glyphs = layoutText("12 K\nFREE", 59, 300, 239, 1, w.advances, 16);
  EXPECT_EQ("12 K", lineOf(glyphs, 239));
  EXPECT_EQ("FREE", lineOf(glyphs, 255));
  // The line feed has advance 0 and places no glyph, so glyphs[4] is F, back at x1.
  EXPECT_EQ(59, glyphs[4].x);
}

TEST(TextLayout, CentredLinesAndIntegerDivisionTowardZero) {
  Widths w;
  // Width 24 in a range of 41: (41 - 24) / 2 = 8.
  auto glyphs = layoutText("abc", 100, 141, 0, 2, w.advances, 16);
  EXPECT_EQ(108, glyphs[0].x);
  // Alignment 3 puts the line against x2.
  glyphs = layoutText("abc", 100, 141, 0, 3, w.advances, 16);
  EXPECT_EQ(117, glyphs[0].x);
}

TEST(TextLayout, WideCentredTextBreaksBeforeCharacterThatDoesNotFitAndCentresEachLine) {
  Widths w;
  // Range 40 holds five 8-wide characters; the sixth starts the second line.
  const auto glyphs = layoutText("abcdefg", 0, 40, 10, 2, w.advances, 16);
  EXPECT_EQ("abcde", lineOf(glyphs, 10));
  EXPECT_EQ("fg", lineOf(glyphs, 26));
  EXPECT_EQ(0, glyphs[0].x);
  EXPECT_EQ(12, glyphs[5].x);  // (40 - 16) / 2
}

TEST(TextLayout, WordsAreSplitAndEmptyLinesKept) {
  Widths w;
  // Two line feeds in a row leave an empty line at y 32 that still steps y by 16, so x lands at
  // 48.
  const auto glyphs = layoutText("ab cd\n\nx", 0, 20, 0, 1, w.advances, 16);
  EXPECT_EQ("ab ", lineOf(glyphs, 0));  // 8 + 8 + 4 = 20 fits exactly
  EXPECT_EQ("cd", lineOf(glyphs, 16));
  EXPECT_EQ("", lineOf(glyphs, 32));
  EXPECT_EQ("x", lineOf(glyphs, 48));
}

TEST(TextLayout, CharacterWiderThanTheRangeStandsAlone) {
  Widths w;
  // W is 13, wider than the range of 10, yet each W is still placed, one per line.
  const auto glyphs = layoutText("WW", 0, 10, 0, 1, w.advances, 16);
  EXPECT_EQ("W", lineOf(glyphs, 0));
  EXPECT_EQ("W", lineOf(glyphs, 16));
}

TEST(TextLayout, ZeroAndNegativeAdvancesPlaceNothing) {
  Widths w;
  w.advances['\r'] = 0;
  w.advances['~'] = -3;
  // \r and ~ are neither placed nor move the pen, so only two glyphs result and b follows a at 8.
  const auto glyphs = layoutText("a\r~b", 0, 100, 0, 1, w.advances, 16);
  ASSERT_EQ(2u, glyphs.size());
  EXPECT_EQ(8, glyphs[1].x);
}

}  // namespace
