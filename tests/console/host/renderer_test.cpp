/*
 * Checks the software renderer's pixel rules on small buffers held in memory: blending, and texel
 * modulation with 0x80 standing for one. It also covers flat, outlined and textured rectangles,
 * clipping and the depth test. Canvas owns a colour buffer and a depth buffer and hands out
 * RenderTarget views of them, so each drawing call writes straight into vectors that the test then
 * reads back.
 */
#include "gs/renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Colour starts at opaque black (alpha 0x80) unless another colour is given, and depth starts at
// 0. Both buffers are row-major, so at(x, y) reads index y * width + x.
struct Canvas {
  explicit Canvas(int w, int h, uint32_t colour = 0x80000000)
      : colour(static_cast<size_t>(w * h), colour), depth(static_cast<size_t>(w * h), 0), width(w), height(h) {}
  // Each call builds a new view over the same buffers, so a target with the test on and one with
  // it off share one depth buffer.
  RenderTarget target(bool depthTest) { return {colour.data(), depth.data(), width, height, depthTest}; }
  uint32_t at(int x, int y) const { return colour[static_cast<size_t>(y * width + x)]; }
  std::vector<uint32_t> colour;
  std::vector<uint32_t> depth;
  int width;
  int height;
};

TEST(Blend, AlphaOneReplacesAndZeroKeeps) {
  const uint32_t destination = 0x80336699;
  EXPECT_EQ(0x800000FFu, blendPixel(0x800000FF, destination));          // 0x80 is one
  EXPECT_EQ(0x00336699u, blendPixel(0x000000FF, destination));          // 0 keeps the colour, stores alpha 0
}

// The clamped case traces as (0xC0 - 0x40) * 0xC0 >> 7 = 0xC0, and adding 0x40 gives 0x100, which
// is held at 0xFF. In every case here the result keeps the source's alpha.
TEST(Blend, HalfAlphaAndNegativeDifferencesRoundDown) {
  // (255 - 0) * 0x40 >> 7 = 127; (0 - 255) * 0x40 >> 7 = -128, + 255 = 127
  EXPECT_EQ(0x407F7F7Fu, blendPixel(0x40FFFFFF, 0x80000000));
  EXPECT_EQ(0x407F7F7Fu, blendPixel(0x40000000, 0x80FFFFFF));
  // Alpha above 0x80 overshoots and is clamped.
  EXPECT_EQ(0xFFFFFFFFu, blendPixel(0xFFC0C0C0, 0x80404040));
}

// The expected values fit each channel as texel times colour shifted right by 7 and held at 0xFF.
// For example, 0x12 * 0x80 >> 7 = 0x12. The last check compares alpha only.
TEST(Modulate, NeutralKeepsTexelAndBlackTakesColour) {
  EXPECT_EQ(0x80123456u, modulateTexel(0x80123456, 0x80808080));
  EXPECT_EQ(0x80000000u, modulateTexel(0x80FFFFFF, 0x80000000));
  EXPECT_EQ(0x000000FFu, modulateTexel(0x00FFFFFF, 0x800000FF));
  EXPECT_EQ(0x8000FFFFu & 0xFF000000u, modulateTexel(0x80FFFFFF, 0x8000FFFF) & 0xFF000000u);
}

// Columns 2 to 4 and rows 3 to 5 are filled; column 5, row 6 and column 1 keep the canvas colour.
TEST(FlatRectangle, CoversUpToButNotIncludingSecondCorner) {
  Canvas canvas(8, 8);
  RenderTarget target = canvas.target(false);
  drawFlatRectangle(target, 2, 3, 5, 6, 1, 0x800000FF);
  EXPECT_EQ(0x800000FFu, canvas.at(2, 3));
  EXPECT_EQ(0x800000FFu, canvas.at(4, 5));
  EXPECT_EQ(0x80000000u, canvas.at(5, 5));
  EXPECT_EQ(0x80000000u, canvas.at(4, 6));
  EXPECT_EQ(0x80000000u, canvas.at(1, 3));
}

TEST(FlatRectangle, ClipsToTheBuffer) {
  Canvas canvas(4, 4);
  RenderTarget target = canvas.target(false);
  drawFlatRectangle(target, -10, -10, 100, 100, 1, 0x80FFFFFF);
  for (uint32_t point : canvas.colour) EXPECT_EQ(0x80FFFFFFu, point);
}

// The depth test passes only on a strictly greater depth, and each point that passes stores its
// depth. A draw with the test off writes both colour and depth.
TEST(DepthTest, PassesOnlyWhereGreaterAndOffAlwaysPasses) {
  Canvas canvas(4, 1);
  RenderTarget target = canvas.target(true);
  drawFlatRectangle(target, 0, 0, 2, 1, 3, 0x800000FF);   // stores depth 3 on the left half
  drawFlatRectangle(target, 0, 0, 4, 1, 3, 0x8000FF00);   // equal depth fails there, passes over 0
  EXPECT_EQ(0x800000FFu, canvas.at(0, 0));
  EXPECT_EQ(0x8000FF00u, canvas.at(3, 0));
  drawFlatRectangle(target, 0, 0, 4, 1, 2, 0x80FF0000);   // lower depth fails everywhere
  EXPECT_EQ(0x800000FFu, canvas.at(0, 0));
  drawFlatRectangle(target, 0, 0, 4, 1, 4, 0x80FF0000);   // greater passes
  EXPECT_EQ(0x80FF0000u, canvas.at(0, 0));
  RenderTarget off = canvas.target(false);
  drawFlatRectangle(off, 0, 0, 4, 1, 0, 0x80000000);      // clearing with the test off resets depth
  EXPECT_EQ(0u, canvas.depth[0]);
  drawFlatRectangle(target, 0, 0, 4, 1, 1, 0x80FFFFFF);
  EXPECT_EQ(0x80FFFFFFu, canvas.at(2, 0));
}

// At alpha 0x40 a second draw of a point would show, so matching a single blend proves that no
// corner is drawn twice. Unlike the flat rectangle, the outline includes its second corner (4, 4).
TEST(Outline, EachBorderPointOnce) {
  Canvas canvas(6, 6);
  RenderTarget target = canvas.target(false);
  drawRectangleOutline(target, 1, 1, 4, 4, 2, 0x40FFFFFF);
  const uint32_t once = blendPixel(0x40FFFFFF, 0x80000000);
  EXPECT_EQ(once, canvas.at(1, 1));
  EXPECT_EQ(once, canvas.at(4, 4));
  EXPECT_EQ(once, canvas.at(4, 2));
  EXPECT_EQ(0x80000000u, canvas.at(2, 2));
  EXPECT_EQ(0x80000000u, canvas.at(5, 5));
}

struct TextureFixture : ::testing::Test {
  // A 4 x 2 texture in a 1024-word memory: texel (u, v) = 0x80000000 | v << 8 | u.
  TextureFixture() : memory(1024, 0) {
    for (int v = 0; v < 2; ++v)
      for (int u = 0; u < 4; ++u) memory[static_cast<size_t>(64 + v * 8 + u)] = 0x80000000u | v << 8 | u;
  }
  Texture texture() const { return {memory.data(), 1024, 64, 8, 8, 2}; }
  std::vector<uint32_t> memory;
};

TEST_F(TextureFixture, OneToOneAndStretchedMapping) {
  Canvas canvas(8, 4);
  RenderTarget target = canvas.target(false);
  drawTexturedRectangle(target, texture(), 0, 0, 0, 0, 4, 2, 4, 2, 1, 0x80808080);
  EXPECT_EQ(0x80000003u, canvas.at(3, 0));
  EXPECT_EQ(0x80000102u, canvas.at(2, 1));
  // Two texels stretched over four points: each covers two.
  drawTexturedRectangle(target, texture(), 4, 0, 0, 0, 8, 4, 2, 2, 1, 0x80808080);
  // Point (5, 1) lies one to the right of x 4, so it maps to texel (0, 0); point (7, 3) maps to
  // texel (1, 1).
  EXPECT_EQ(0x80000000u, canvas.at(5, 1));
  EXPECT_EQ(0x80000101u, canvas.at(7, 3));
}

// The transparent texel keeps the colour underneath but stores alpha 0. The white texel passes the
// rectangle's colour through unchanged. Depth is written at both points.
TEST_F(TextureFixture, ColourMultipliesAndTransparentTexelsKeepThePicture) {
  memory[64] = 0x00FFFFFF;  // transparent texel
  memory[65] = 0x80808080;  // opaque white: 0x80 is one
  Canvas canvas(2, 1, 0x80336699);
  RenderTarget target = canvas.target(true);
  drawTexturedRectangle(target, texture(), 0, 0, 0, 0, 2, 1, 2, 1, 3, 0x800B5005);
  EXPECT_EQ(0x00336699u, canvas.at(0, 0));
  EXPECT_EQ(0x800B5005u, canvas.at(1, 0));
  EXPECT_EQ(3u, canvas.depth[0]);  // the whole rectangle stores its depth
}

}  // namespace
