// Pictures, the font and texts: the named colours and depth layers every screen
// uses, the backgrounds, the boot program's glyph image, and text printing.
#pragma once

#include <sdk/gskit.h>

#include <cstdint>

// Colours, 0xAABBGGRR with alpha 0x80 opaque.
inline constexpr uint32_t kColourBlack = 0x80000000;
inline constexpr uint32_t kColourGreen = 0x800B5005;
inline constexpr uint32_t kColourDarkRed = 0x800000C4;
inline constexpr uint32_t kColourRed = 0x800000FF;
inline constexpr uint32_t kColourNeutral = 0x80808080;
inline constexpr uint32_t kColourFrameWhite = 0x40FFFFFF;
inline constexpr uint32_t kColourThumbWhite = 0x1EFFFFFF;

// Depth layers: a later primitive shows only where its depth is greater.
inline constexpr uint32_t kDepthClear = 0;
inline constexpr uint32_t kDepthBackground = 1;
inline constexpr uint32_t kDepthFrames = 2;
inline constexpr uint32_t kDepthTexts = 3;
inline constexpr uint32_t kDepthThumb = 4;

// Text alignments of the font print.
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignCentre = 2;

// Texel rectangles of the boot program's 128 x 128 glyph image.
struct GlyphRegion {
  int u1, v1, u2, v2;
};
inline constexpr GlyphRegion kGlyphDiscIcon{0, 0, 57, 57};
inline constexpr GlyphRegion kGlyphUsbIcon{57, 0, 114, 57};
inline constexpr GlyphRegion kGlyphSelectionDot{0, 57, 16, 73};
inline constexpr GlyphRegion kGlyphTick{16, 57, 32, 73};

// The program's one font object; bound by setupFont.
extern GsFont font;

// Disc program: clears and draws background 1 (install), 2 (options, centring) or 3
// (ready). Always 0.
int drawBackground(GsDriver& context, int background);
// Boot program: clears and draws its single background. Always 0.
int drawBackground(GsDriver& context);

// The steps both backgrounds share: clear with the depth test off, upload and select
// the IIF1 image, draw it over the layout (scaled in PAL FIX) at depth 1. Always 0.
int drawBackgroundImage(GsDriver& context, const unsigned char* iif1);

// Binds the font object to the context and the carried font. Always 0.
int setupFont(GsDriver& context);

// How a painter prints: the font upload once before its first text, then each text
// between x1 and x2 at scaleY(y), depth 3.
void uploadFont(GsDriver& context);
void printText(GsDriver& context, const char* text, int x1, int y, int x2, uint32_t colour, int alignment);

// Uploads the font and prints one text at y as given, not scaled. Always 0.
int drawText(GsDriver& context, const char* text, int x1, int y, int x2, uint32_t colour, int alignment);

// Blends black of alpha level (its low byte) over the whole picture. Always 0.
int clearScreen(GsDriver& context, int level);

// Boot program: uploads the glyph image (before a painter's font upload or after its
// last text), then draws one of its regions into a screen rectangle (y as given),
// depth 3, neutral colour.
void uploadGlyphImage(GsDriver& context);
void drawGlyph(GsDriver& context, const GlyphRegion& region, int x1, int y1, int x2, int y2);

// Uploads an IIF1 image to the texture area and selects it. Used by the two above.
void selectImage(GsDriver& context, const unsigned char* iif1);
