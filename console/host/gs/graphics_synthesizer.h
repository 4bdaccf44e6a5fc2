// The Graphics Synthesizer's state: display mode, two frame buffers and the depth
// buffer, graphics memory for textures, the selected texture, the depth-test switch
// and the vertical-sync event flag.
#pragma once

#include <cstdint>
#include <vector>

#include "gs/renderer.h"

// The display position at which the TV shows a frame buffer's top left corner in its
// own top left corner.
inline constexpr int kUsualDisplayX = 140;
inline constexpr int kUsualPalDisplayY = 60;
inline constexpr int kUsualNtscDisplayY = 110;

struct DisplayMode {
  int width = 512;
  int height = 448;
  int displayX = kUsualDisplayX;
  int displayY = kUsualNtscDisplayY;
  int tvSystem = 2;
  int bufferCount = 2;
};

class GraphicsSynthesizer {
 public:
  static constexpr uint32_t kMemoryWords = 1u << 20;  // 4 MB
  static constexpr uint32_t kBlockWords = 64;         // graphics memory is addressed in 256-byte blocks
  static constexpr int kMaxSide = 2048;               // widest and tallest frame buffer

  GraphicsSynthesizer();

  void setDisplayMode(const DisplayMode& mode);
  const DisplayMode& mode() const { return mode_; }
  uint32_t textureBase() const;

  RenderTarget drawTarget();
  const std::vector<uint32_t>& displayed() const { return buffers_[displayIndex_]; }
  // What the TV shows, of the frame buffer's size: the buffer on display moved by one
  // point per step of the display position away from the TV system's usual position
  // (the console programs' default), opaque black where it does not reach. The
  // position is taken as the display register holds it, x in 12 bits and y in 11.
  const std::vector<uint32_t>& picture();
  // The finished draw buffer goes on display; drawing goes on in the other one.
  void showDrawBuffer() { displayIndex_ = drawIndex_; }
  void takeNextDrawBuffer() { drawIndex_ = (drawIndex_ + 1) % mode_.bufferCount; }

  // Texels are 4 bytes each (red, green, blue, alpha), rows of width points.
  void upload(uint32_t base, int bufferWidth, int x, int y, const void* texels, int width, int height);
  void selectTexture(uint32_t base, int bufferWidth, int widthExponent, int heightExponent);
  const Texture& texture() const { return texture_; }

  bool depthTest = false;
  bool verticalSyncPending = false;

 private:
  DisplayMode mode_;
  std::vector<uint32_t> buffers_[2];
  std::vector<uint32_t> picture_;
  std::vector<uint32_t> depth_;
  std::vector<uint32_t> memory_;
  Texture texture_;
  int drawIndex_ = 0;
  int displayIndex_ = 1;
};
