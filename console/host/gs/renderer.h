// The Graphics Synthesizer's pixel work for the primitives the drawing kit sends:
// flat, outline and textured rectangles with source-over alpha blending (alpha 0x80
// is one) and the depth test (a point passes where its depth is greater).
#pragma once

#include <cstddef>
#include <cstdint>

struct RenderTarget {
  uint32_t* colour;  // 0xAABBGGRR points, rows from the top
  uint32_t* depth;
  int width;
  int height;
  bool depthTest;
};

// A texture as selected: words of graphics memory from baseWord on, rows of
// bufferWidth points, a space of width x height points (powers of two).
struct Texture {
  const uint32_t* memory;
  uint32_t memoryWords;  // a power of two; addresses wrap
  uint32_t baseWord;
  int bufferWidth;
  int width;
  int height;
};

// ((source - destination) * alpha >> 7) + destination per colour, clamped to
// 0..255; the source alpha is stored.
uint32_t blendPixel(uint32_t source, uint32_t destination);
// Texel times colour, 0x80 leaving it unchanged; clamped to 0..255.
uint32_t modulateTexel(uint32_t texel, uint32_t colour);

// Rectangles cover the points from (x1, y1) up to, not including, (x2, y2).
void drawFlatRectangle(RenderTarget& target, int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour);
// The one-point border of the rectangle with corners (x1, y1) and (x2, y2), each point once.
void drawRectangleOutline(RenderTarget& target, int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour);
// Texels (u1, v1)-(u2, v2) mapped onto the rectangle, the texel under each
// point's centre, multiplied by colour.
void drawTexturedRectangle(RenderTarget& target, const Texture& texture, int x1, int y1, int u1, int v1, int x2,
                           int y2, int u2, int v2, uint32_t depth, uint32_t colour);
