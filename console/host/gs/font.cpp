// The kit's bitmap font: BFNT data uploaded as a texture, printed glyph by glyph.
#include <sdk/gskit.h>

#include <bit>
#include <cstring>
#include <vector>

#include "gs/text_layout.h"

namespace {

// BFNT layout: magic, seven header words, 256 signed advance bytes, then the image.
constexpr size_t kHeaderOffset = 4;
constexpr size_t kWidthsOffset = 32;
constexpr size_t kImageOffset = 288;

int exponentFor(uint32_t size) { return std::bit_width(std::bit_ceil(size == 0 ? 1 : size)) - 1; }

// The glyph image as graphics memory keeps it: the texture multiply takes 0x80 as
// one, so full white (255) becomes 0x80 and a white glyph takes the print's colour.
// The conversion is kept for the last font seen, which every painter uploads again.
const unsigned char* glyphTexels(const unsigned char* image, size_t points) {
  static std::vector<unsigned char> source;
  static std::vector<unsigned char> texels;
  const size_t bytes = points * 4;
  if (source.size() != bytes || std::memcmp(source.data(), image, bytes) != 0) {
    source.assign(image, image + bytes);
    texels = source;
    for (size_t i = 0; i < texels.size(); i += 4)
      for (size_t c = 0; c < 3; ++c) texels[i + c] = static_cast<unsigned char>((texels[i + c] * 128 + 127) / 255);
  }
  return texels.data();
}

}  // namespace

void GsFont::attach(GsDriver& driver, const void* bfntData) {
  driver_ = &driver;
  data_ = bfntData;
}

void GsFont::upload(const void* bfntData, uint32_t base, int bufferWidth, int x, int y) {
  if (driver_ == nullptr || bfntData == nullptr) return;
  const auto* bytes = static_cast<const unsigned char*>(bfntData);
  std::memcpy(&header_, bytes + kHeaderOffset, sizeof header_);
  std::memcpy(widths_, bytes + kWidthsOffset, sizeof widths_);
  base_ = base;
  bufferWidth_ = bufferWidth;
  x_ = x;
  y_ = y;
  const size_t points = static_cast<size_t>(header_.textureWidth) * header_.textureHeight;
  driver_->gsPipe.textureUpload(base, bufferWidth, x, y, static_cast<int>(header_.format),
                                glyphTexels(bytes + kImageOffset, points),
                                static_cast<int>(header_.textureWidth), static_cast<int>(header_.textureHeight));
  uploaded_ = true;
}

void GsFont::print(int x1, int x2, int y, uint32_t depth, uint32_t colour, int alignment, const char* text) {
  if (driver_ == nullptr || !uploaded_ || text == nullptr || header_.cellsPerRow == 0) return;
  GsPipe& pipe = driver_->gsPipe;
  pipe.textureSelect(base_, bufferWidth_, exponentFor(static_cast<uint32_t>(x_) + header_.textureWidth),
                     exponentFor(static_cast<uint32_t>(y_) + header_.textureHeight), static_cast<int>(header_.format),
                     0, 0, 0, 0);
  const int cellWidth = static_cast<int>(header_.cellWidth);
  const int cellHeight = static_cast<int>(header_.cellHeight);
  for (const PlacedGlyph& glyph : layoutText(text, x1, x2, y, alignment, widths_, cellHeight)) {
    const int u = x_ + static_cast<int>(glyph.code % header_.cellsPerRow) * cellWidth;
    const int v = y_ + static_cast<int>(glyph.code / header_.cellsPerRow) * cellHeight;
    pipe.rectTexture(glyph.x, glyph.y, u, v, glyph.x + glyph.advance, glyph.y + cellHeight, u + glyph.advance,
                     v + cellHeight, depth, colour);
  }
}
