/*
 * A software rasteriser for flat, outline and textured rectangles. Every point passes the depth
 * test (when enabled, only a strictly greater depth wins and then overwrites the stored one)
 * before its colour is blended or modulated, with 0x80 standing for one. Filled rectangles clip to
 * half-open spans, outlines bound-check each point, and textured rectangles step through texels in
 * 16.16 fixed point. Fast paths skip the per-point work where the result is the same.
 */
#include "gs/renderer.h"

#include <algorithm>
#include <utility>

namespace {

// Modulating by 0x80 leaves each channel unchanged: t * 128 >> 7 = t.
constexpr uint32_t kNeutral = 0x80808080;
constexpr uint32_t kOpaque = 0x80;

inline uint32_t channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

inline uint32_t clampChannel(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

// Writes one point when it passes the depth test.
template <typename Shade>
inline void plot(RenderTarget& target, size_t index, uint32_t depth, Shade shade) {
  // Equal depth fails, so a later primitive at the same depth leaves the point alone.
  if (target.depthTest && depth <= target.depth[index]) return;
  target.depth[index] = depth;
  target.colour[index] = shade(target.colour[index]);
}

struct Span {
  int first;
  int last;  // exclusive
};

// A rectangle wholly off the target gives first >= last, so the loops do nothing.
Span clip(int from, int to, int limit) { return {std::max(from, 0), std::min(to, limit)}; }

}  // namespace

uint32_t blendPixel(uint32_t source, uint32_t destination) {
  const int alpha = static_cast<int>(source >> 24);
  uint32_t result = source & 0xFF000000;
  for (int shift = 0; shift < 24; shift += 8) {
    const int s = static_cast<int>(channel(source, shift));
    const int d = static_cast<int>(channel(destination, shift));
    // For s=200, d=100, alpha 0x40: (100 * 64 >> 7) + 100 = 150. Alpha 0x80 gives s exactly, and
    // alphas above 0x80 overshoot and are clamped.
    result |= clampChannel((((s - d) * alpha) >> 7) + d) << shift;
  }
  return result;
}

uint32_t modulateTexel(uint32_t texel, uint32_t colour) {
  uint32_t result = 0;
  for (int shift = 0; shift < 32; shift += 8)
    result |= clampChannel(static_cast<int>(channel(texel, shift) * channel(colour, shift)) >> 7) << shift;
  return result;
}

void drawFlatRectangle(RenderTarget& target, int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const Span xs = clip(x1, x2, target.width);
  const Span ys = clip(y1, y2, target.height);
  // An opaque colour with no depth test gives the same result as blendPixel, which returns the
  // source at alpha 0x80, so the row is filled directly. std::max keeps an empty clipped span from
  // becoming a reversed range.
  const bool opaque = (colour >> 24) == kOpaque;
  for (int y = ys.first; y < ys.last; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(target.width);
    if (opaque && !target.depthTest) {
      std::fill(target.colour + row + xs.first, target.colour + row + std::max(xs.first, xs.last), colour);
      std::fill(target.depth + row + xs.first, target.depth + row + std::max(xs.first, xs.last), depth);
      continue;
    }
    for (int x = xs.first; x < xs.last; ++x)
      plot(target, row + static_cast<size_t>(x), depth, [colour](uint32_t d) { return blendPixel(colour, d); });
  }
}

void drawRectangleOutline(RenderTarget& target, int x1, int y1, int x2, int y2, uint32_t depth, uint32_t colour) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  auto point = [&](int x, int y) {
    // The outline is not clipped as spans, so off-target points are dropped one by one.
    if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
    plot(target, static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(x), depth,
         [colour](uint32_t d) { return blendPixel(colour, d); });
  };
  for (int x = x1; x <= x2; ++x) {
    point(x, y1);
    // Corners are inclusive here. The inequality checks keep a flat rectangle from plotting, and
    // so blending, its one row or column twice.
    if (y2 != y1) point(x, y2);
  }
  for (int y = y1 + 1; y < y2; ++y) {
    point(x1, y);
    if (x2 != x1) point(x2, y);
  }
}

namespace {

// The colour a texel gives once multiplied by the rectangle's colour and blended.
// The common texels take short roads: opaque ones replace the point, transparent
// ones leave its colour (storing alpha 0), and with a neutral colour nothing is
// multiplied.
inline uint32_t shadeTexel(uint32_t texel, uint32_t colour, bool neutral, uint32_t destination) {
  // A fully transparent texel keeps the point's colour but stores alpha 0.
  if ((texel >> 24) == 0) return destination & 0x00FFFFFF;
  // Modulating kNeutral by any colour yields that colour, so the multiply is skipped.
  if (!neutral) texel = texel == kNeutral ? colour : modulateTexel(texel, colour);
  return (texel >> 24) == kOpaque ? texel : blendPixel(texel, destination);
}

// Whether every texel of a run is opaque and every point passes the depth test, so
// that the run simply replaces the points (written to let the compiler vectorise it).
bool wholeRowReplaces(const uint32_t* texels, const uint32_t* depths, int count, bool depthTest, uint32_t depth) {
  uint32_t notOpaque = 0;
  // XOR with 0x80 is nonzero for any other alpha, and OR-ing keeps any such hit.
  for (int i = 0; i < count; ++i) notOpaque |= (texels[i] >> 24) ^ kOpaque;
  if (notOpaque != 0) return false;
  if (!depthTest) return true;
  uint32_t deepest = 0;
  for (int i = 0; i < count; ++i) deepest = std::max(deepest, depths[i]);
  // The run must beat the deepest stored depth, matching plot's strict test.
  return depth > deepest;
}

}  // namespace

void drawTexturedRectangle(RenderTarget& target, const Texture& texture, int x1, int y1, int u1, int v1, int x2,
                           int y2, int u2, int v2, uint32_t depth, uint32_t colour) {
  // u and v swap with their coordinates, so a reversed rectangle still maps mirrored texels.
  if (x2 < x1) std::swap(x1, x2), std::swap(u1, u2);
  if (y2 < y1) std::swap(y1, y2), std::swap(v1, v2);
  // Zero width or height returns here, before the divisions below.
  if (x1 == x2 || y1 == y2) return;
  // 16.16 fixed point steps in texels per point, starting at the first point's centre.
  const int64_t uStep = (static_cast<int64_t>(u2 - u1) << 16) / (x2 - x1);
  const int64_t vStep = (static_cast<int64_t>(v2 - v1) << 16) / (y2 - y1);
  const Span xs = clip(x1, x2, target.width);
  const Span ys = clip(y1, y2, target.height);
  if (xs.first >= xs.last) return;
  const uint32_t addressMask = texture.memoryWords - 1;
  const uint32_t uMask = static_cast<uint32_t>(texture.width - 1);
  const uint32_t vMask = static_cast<uint32_t>(texture.height - 1);
  const bool neutral = colour == kNeutral;
  // Points cut off by the left clip are skipped by advancing uStep per clipped point.
  const int64_t uFirst = (static_cast<int64_t>(u1) << 16) + uStep / 2 + uStep * (xs.first - x1);
  const int count = xs.last - xs.first;
  // One texel per point with no wrap: the row's texels lie side by side in memory.
  const int64_t uFirstTexel = uFirst >> 16;
  // The run reads memory directly only when the step is exactly one texel and the run stays inside
  // the texture width, so no u wrap is needed.
  const bool sideBySide = uStep == (int64_t{1} << 16) && uFirstTexel >= 0 && uFirstTexel + count <= texture.width;
  for (int y = ys.first; y < ys.last; ++y) {
    const int64_t v = (static_cast<int64_t>(v1) << 16) + vStep / 2 + vStep * (y - y1);
    // v wraps within the texture height before it is scaled by the row width.
    const uint32_t rowWord = texture.baseWord + (static_cast<uint32_t>(v >> 16) & vMask) *
                                                    static_cast<uint32_t>(texture.bufferWidth);
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(xs.first);
    uint32_t* colours = target.colour + row;
    uint32_t* depths = target.depth + row;
    const uint32_t runStart = (rowWord + static_cast<uint32_t>(uFirstTexel)) & addressMask;
    // A run crossing the end of memory takes the general path, which masks each address.
    if (sideBySide && runStart + static_cast<uint32_t>(count) <= texture.memoryWords) {
      const uint32_t* texels = texture.memory + runStart;
      // Copying is exact only with the neutral colour, all texels opaque and every point passing
      // the depth test.
      if (neutral && wholeRowReplaces(texels, depths, count, target.depthTest, depth)) {
        std::copy(texels, texels + count, colours);
        std::fill(depths, depths + count, depth);
        continue;
      }
      for (int i = 0; i < count; ++i) {
        if (target.depthTest && depth <= depths[i]) continue;
        depths[i] = depth;
        colours[i] = shadeTexel(texels[i], colour, neutral, colours[i]);
      }
      continue;
    }
    int64_t u = uFirst;
    for (int i = 0; i < count; ++i, u += uStep) {
      if (target.depthTest && depth <= depths[i]) continue;
      // u wraps within the texture width, then the whole address wraps within memory.
      const uint32_t texel = texture.memory[(rowWord + (static_cast<uint32_t>(u >> 16) & uMask)) & addressMask];
      depths[i] = depth;
      colours[i] = shadeTexel(texel, colour, neutral, colours[i]);
    }
  }
}
