/*
 * Draws backgrounds, glyphs and text. Each picture is an IIF1 image whose 16-byte header gives its
 * width, height and pixel format. Font, background and glyph image all upload to the same texture
 * buffer base, so whichever was uploaded last is what later textured draws read. Painters
 * therefore upload the font before printing. Text y values pass through scaleY, except in
 * drawText.
 */
#include <common/display.h>
#include <common/drawing.h>

#include <carried_assets.h>

#include <cstring>

GsFont font;

namespace {

constexpr int kScreenWidth = 512;
constexpr int kLayoutHeight = 448;
constexpr int kBufferWidth = 512;
constexpr int kTextureExponent = 10;  // a 1024 x 1024 texture space
constexpr int kFontBufferWidth = 256;

// The image header, read field by field in the console's byte order; pixels follow it directly.
struct Iif1Header {
  char magic[4];
  uint32_t width;
  uint32_t height;
  uint32_t format;
};
constexpr size_t kIif1DataOffset = sizeof(Iif1Header);

// Copied out with memcpy, so the image data needs no particular alignment.
Iif1Header headerOf(const unsigned char* iif1) {
  Iif1Header header;
  std::memcpy(&header, iif1, sizeof header);
  return header;
}

}  // namespace

void selectImage(GsDriver& context, const unsigned char* iif1) {
  const Iif1Header header = headerOf(iif1);
  const int format = static_cast<int>(header.format);
  context.gsPipe.textureUpload(context.textureBufferBase(), kBufferWidth, 0, 0, format, iif1 + kIif1DataOffset,
                               static_cast<int>(header.width), static_cast<int>(header.height));
  context.gsPipe.textureSelect(context.textureBufferBase(), kBufferWidth, kTextureExponent, kTextureExponent, format,
                               0, 0, 0, 0);
}

int drawBackgroundImage(GsDriver& context, const unsigned char* iif1) {
  context.gsPipe.setDepthTest(0);
  // Clears with the depth test off, so the clear paints over whatever depth the previous frame
  // left.
  context.gsPipe.rectFlat(0, 0, kScreenWidth, kScreenWidth, kDepthClear, kColourBlack);
  context.gsPipe.setDepthTest(1);
  selectImage(context, iif1);
  // The 512 x 448 texel picture is drawn 512 wide and scaleY(448) high, stretched in PAL FIX.
  context.gsPipe.rectTexture(0, 0, 0, 0, kScreenWidth, scaleY(kLayoutHeight), kScreenWidth, kLayoutHeight,
                             kDepthBackground, kColourNeutral);
  return 0;
}

int setupFont(GsDriver& context) {
  font.attach(context, consoleFont);
  return 0;
}

void uploadFont(GsDriver& context) { font.upload(consoleFont, context.textureBufferBase(), kFontBufferWidth, 0, 0); }

void printText(GsDriver&, const char* text, int x1, int y, int x2, uint32_t colour, int alignment) {
  // Scales y, unlike drawText below, so printed texts follow the PAL FIX stretch.
  font.print(x1, x2, scaleY(y), kDepthTexts, colour, alignment, text);
}

int drawText(GsDriver& context, const char* text, int x1, int y, int x2, uint32_t colour, int alignment) {
  uploadFont(context);
  font.print(x1, x2, y, kDepthTexts, colour, alignment, text);
  return 0;
}

int clearScreen(GsDriver& context, int level) {
  context.gsPipe.setDepthTest(0);
  context.gsPipe.rectFlat(0, 0, kScreenWidth, scaleY(kLayoutHeight), kDepthClear,
                          static_cast<uint32_t>(level & 0xFF) << 24);
  context.gsPipe.setDepthTest(1);
  return 0;
}

// Replaces the font in the shared texture area, so it comes before a painter's font upload or
// after its last text.
void uploadGlyphImage(GsDriver& context) { selectImage(context, glyphImage); }

void drawGlyph(GsDriver& context, const GlyphRegion& region, int x1, int y1, int x2, int y2) {
  context.gsPipe.rectTexture(x1, y1, region.u1, region.v1, x2, y2, region.u2, region.v2, kDepthTexts, kColourNeutral);
}
