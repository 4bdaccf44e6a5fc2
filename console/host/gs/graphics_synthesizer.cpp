/*
 * Keeps the simulated graphics memory, two frame buffers sharing one depth buffer, the display
 * mode and the selected texture. setDisplayMode clamps the requested mode and reallocates the
 * buffers only when the frame size changes. textureBase places textures past the frame buffers in
 * 64-word blocks. upload writes texels into memory with wrapping addresses, and selectTexture
 * records a Texture view of that memory for the renderer. drawTarget hands out raw pointers into
 * the current draw buffer and the depth buffer, which stay valid only until the next resize.
 */
#include "gs/graphics_synthesizer.h"

#include <sdk/gskit.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

// The mode is set first because it allocates the buffers and fixes textureBase. With the default
// 512x448 mode that base is block 10752, and a 1024x1024 texture (exponent 10) of row width 512 is
// selected there.
GraphicsSynthesizer::GraphicsSynthesizer() : memory_(kMemoryWords, 0) {
  setDisplayMode(DisplayMode{});
  selectTexture(textureBase(), 512, 10, 10);
}

void GraphicsSynthesizer::setDisplayMode(const DisplayMode& mode) {
  DisplayMode next = mode;
  next.width = std::clamp(mode.width, 1, kMaxSide);  // the display circuit's limits
  next.height = std::clamp(mode.height, 1, kMaxSide);
  next.bufferCount = std::clamp(mode.bufferCount, 1, 2);
  // The empty check makes the constructor's first call allocate even though mode_ already equals
  // the defaults. A change of bufferCount alone keeps the buffer contents.
  const bool resized = next.width != mode_.width || next.height != mode_.height || buffers_[0].empty();
  mode_ = next;
  if (resized) {
    const size_t points = static_cast<size_t>(mode_.width) * static_cast<size_t>(mode_.height);
    // Resizing zeroes both frame buffers and the depth buffer, whatever bufferCount is.
    for (auto& buffer : buffers_) buffer.assign(points, 0);
    depth_.assign(points, 0);
  }
  // With two buffers, drawing starts in buffer 0 while buffer 1 is shown. With one buffer, both
  // indices are 0.
  drawIndex_ = 0;
  displayIndex_ = mode_.bufferCount - 1;
}

// The frame size in words, times bufferCount + 1 frames, rounded up to whole blocks. For 512x448
// with two buffers: 229376 * 3 = 688128 words, and (688128 + 63) / 64 = 10752.
uint32_t GraphicsSynthesizer::textureBase() const {
  const uint32_t frameWords = static_cast<uint32_t>(mode_.width * mode_.height);
  return (frameWords * static_cast<uint32_t>(mode_.bufferCount + 1) + kBlockWords - 1) / kBlockWords;
}

const std::vector<uint32_t>& GraphicsSynthesizer::picture() {
  constexpr uint32_t kOpaqueBlack = 0x80000000;
  const int usualY = mode_.tvSystem == GS_TV_PAL ? kUsualPalDisplayY : kUsualNtscDisplayY;
  const int right = (mode_.displayX & 0xFFF) - kUsualDisplayX;
  const int down = (mode_.displayY & 0x7FF) - usualY;
  const std::vector<uint32_t>& shown = displayed();
  // With no shift, the displayed buffer itself is returned and picture_ is left untouched.
  if (right == 0 && down == 0) return shown;
  picture_.assign(shown.size(), kOpaqueBlack);
  const int width = mode_.width - std::abs(right);
  // The loop copies rows 0 to height + down when down is negative. For example, NTSC displayY 100
  // gives down = -10, so rows 0..437 take source rows 10..447. A shift as wide as the frame makes
  // width <= 0, which leaves the picture all black.
  for (int y = std::max(0, down); width > 0 && y < std::min(mode_.height, mode_.height + down); ++y) {
    const size_t from = static_cast<size_t>((y - down) * mode_.width + std::max(0, -right));
    const size_t to = static_cast<size_t>(y * mode_.width + std::max(0, right));
    std::copy_n(shown.begin() + static_cast<std::ptrdiff_t>(from), width,
                picture_.begin() + static_cast<std::ptrdiff_t>(to));
  }
  return picture_;
}

RenderTarget GraphicsSynthesizer::drawTarget() {
  return RenderTarget{buffers_[drawIndex_].data(), depth_.data(), mode_.width, mode_.height, depthTest};
}

void GraphicsSynthesizer::upload(uint32_t base, int bufferWidth, int x, int y, const void* texels, int width,
                                 int height) {
  if (texels == nullptr || bufferWidth <= 0 || width <= 0 || height <= 0) return;
  const auto* bytes = static_cast<const unsigned char*>(texels);
  const uint32_t baseWord = base * kBlockWords;
  for (int row = 0; row < height; ++row) {
    const unsigned char* source = bytes + static_cast<size_t>(row) * static_cast<size_t>(width) * 4;
    // The base is in blocks and the rest is in words. Masking with kMemoryWords - 1 works because
    // the size is a power of two.
    uint32_t word = (baseWord + static_cast<uint32_t>((y + row) * bufferWidth + x)) & (kMemoryWords - 1);
    uint32_t left = static_cast<uint32_t>(width);
    while (left > 0) {  // graphics memory addresses wrap at its end
      // A row that crosses the end of memory is split. At word kMemoryWords - 3 with width 8, it
      // copies 3 words there and then 5 from word 0.
      const uint32_t run = std::min(left, kMemoryWords - word);
      std::memcpy(memory_.data() + word, source, run * 4);
      source += run * 4;
      left -= run;
      word = 0;
    }
  }
}

void GraphicsSynthesizer::selectTexture(uint32_t base, int bufferWidth, int widthExponent, int heightExponent) {
  // The exponents are clamped to 0..10, so each side is 1 to 1024 texels, and a row width under 1
  // becomes 1. The Texture keeps memory_.data(), and memory_ is sized only in the constructor.
  texture_ = Texture{memory_.data(), kMemoryWords, base * kBlockWords, std::max(bufferWidth, 1),
                     1 << std::clamp(widthExponent, 0, 10), 1 << std::clamp(heightExponent, 0, 10)};
}
