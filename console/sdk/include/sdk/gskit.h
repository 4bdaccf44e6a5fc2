// The drawing kit for the Graphics Synthesizer: the display-driver object with its
// draw pipe, and the bitmap-font class. Colours are 0xAABBGGRR words with alpha
// 0x80 as one; alpha blending is always on.
#pragma once

#include <cstdint>

// Colour formats.
inline constexpr int GS_PSM_32 = 0;
// TV systems for setDisplayMode.
inline constexpr int GS_TV_NTSC = 2;
inline constexpr int GS_TV_PAL = 3;
// Depth-buffer formats.
inline constexpr int GS_ZSM_32 = 0;
// Font print alignments.
inline constexpr int GS_ALIGN_LEFT = 1;
inline constexpr int GS_ALIGN_CENTRE = 2;
inline constexpr int GS_ALIGN_RIGHT = 3;

// Queues primitives for the Graphics Synthesizer until they are flushed.
class GsPipe {
 public:
  // 0: every point passes; 1: a point passes only where its depth is greater than
  // the stored one. Either way the point's depth is stored.
  void setDepthTest(int enabled);
  // Rectangles cover the points from (x1, y1) up to, not including, (x2, y2).
  void rectFlat(int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour);
  void rectLine(int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour);
  // Maps the texels (u1, v1)-(u2, v2) of the selected texture onto the rectangle,
  // multiplied by the colour (0x80808080 leaves them unchanged).
  void rectTexture(int x1, int y1, int u1, int v1, int x2, int y2, int u2, int v2, uint32_t depth,
                   uint32_t colour);
  // Puts an image into graphics memory at base (in 256-byte blocks), with the given
  // buffer width in points, at (x, y) inside that buffer.
  void textureUpload(uint32_t base, int bufferWidth, int x, int y, int format, const void* data,
                     int width, int height);
  // Selects the texture that later textured rectangles read: a 2^widthExponent by
  // 2^heightExponent texture space at base; the colour-table arguments are unused by
  // the 32-bit format.
  void textureSelect(uint32_t base, int bufferWidth, int widthExponent, int heightExponent, int format,
                     uint32_t tableBase, int tableFormat, int tableStorage, int tableLoad);
  // Sends every queued primitive to the Graphics Synthesizer.
  void flush();
};

// The display driver: the draw pipe, the display mode and the two frame buffers.
// Its constructor sets a first display mode of 512 x 448 NTSC.
class GsDriver {
 public:
  GsDriver();
  GsDriver(const GsDriver&) = delete;
  GsDriver& operator=(const GsDriver&) = delete;

  GsPipe gsPipe;

  void setDisplayMode(int width, int height, int displayX, int displayY, int format, int bufferCount,
                      int tvSystem, int interlaced, int depthBuffer, int depthFormat);
  // First graphics-memory block after the frame buffers and the depth buffer.
  uint32_t textureBufferBase() const;
  void drawBufferComplete();
  void displayNextBuffer();
  void drawNextBuffer();
};

// Header of a BFNT font as the font keeps it.
struct GsFontHeader {
  uint32_t textureWidth;
  uint32_t textureHeight;
  uint32_t format;
  uint32_t cellsPerRow;
  uint32_t rows;
  uint32_t cellWidth;
  uint32_t cellHeight;
};

// A bitmap font in the BFNT layout. Does nothing until attached to a driver.
class GsFont {
 public:
  void attach(GsDriver& driver, const void* bfntData);
  // Uploads the glyph image to graphics memory and keeps the header and widths.
  void upload(const void* bfntData, uint32_t base, int bufferWidth, int x, int y);
  // Lays out text between x1 and x2 from line y and draws it: lines break after a
  // line feed and before a character that would pass x2; each line is aligned on
  // its own and the next starts one cell height lower.
  void print(int x1, int x2, int y, uint32_t depth, uint32_t colour, int alignment, const char* text);

 private:
  GsDriver* driver_ = nullptr;
  const void* data_ = nullptr;
  uint32_t base_ = 0;
  int bufferWidth_ = 0;
  int x_ = 0;
  int y_ = 0;
  bool uploaded_ = false;
  GsFontHeader header_{};
  int8_t widths_[256]{};
};
