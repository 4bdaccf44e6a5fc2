/*
 * Shapes are signed distance functions in pixels: negative inside, zero on the edge, positive
 * outside. unite takes the minimum of two distances, subtract takes the maximum against the
 * negated cut, and outline keeps a band inside the edge. Canvas::fill samples each pixel centre
 * and turns distance d into coverage 0.5 - d, giving an edge about one pixel wide. blend then
 * composites the colour over the pixel with source-over alpha. Rectangles and gradients go through
 * the same blend, so every drawing call respects existing transparency.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace corvane::assets {

Shape circle(float cx, float cy, float radius)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape roundedBox(float x1, float y1, float x2, float y2, float radius)
{
    const float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    // The box is shrunk by `radius` on every side and then grown back by the same distance, which
    // rounds the corners. For x 0 to 10 with radius 2, the centre is 5 and the inner half-width is
    // 3.
    const float hx = (x2 - x1) / 2 - radius, hy = (y2 - y1) / 2 - radius;
    return [=](float x, float y) {
        const float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
        const float outside = std::hypot(std::max(dx, 0.0F), std::max(dy, 0.0F));
        // Outside, the distance to the inner box's corner region is used. Inside, the term
        // min(max(dx, dy), 0) gives a negative distance to the nearest side.
        return outside + std::min(std::max(dx, dy), 0.0F) - radius;
    };
}

Shape segment(float x1, float y1, float x2, float y2, float width)
{
    return [=](float x, float y) {
        const float vx = x2 - x1, vy = y2 - y1;
        // t is the projection onto the segment, clamped to its ends. Points beyond an end measure
        // from that endpoint, which gives round caps.
        const float t = std::clamp(((x - x1) * vx + (y - y1) * vy) / (vx * vx + vy * vy), 0.0F, 1.0F);
        return std::hypot(x - x1 - t * vx, y - y1 - t * vy) - width / 2;
    };
}

Shape triangleShape(float ax, float ay, float bx, float by, float cx, float cy)
{
    // Intersection of the three half-planes; exact enough for one-pixel anti-aliasing.
    auto edge = [](float px, float py, float qx, float qy, float ox, float oy) {
        const float nx = qy - py, ny = px - qx, len = std::hypot(nx, ny);
        // The sign is chosen so that the opposite vertex comes out negative. Inside is then
        // negative whichever way the vertices wind.
        const float side = ((ox - px) * nx + (oy - py) * ny) > 0 ? -1.0F : 1.0F;
        return [=](float x, float y) { return side * ((x - px) * nx + (y - py) * ny) / len; };
    };
    auto e1 = edge(ax, ay, bx, by, cx, cy), e2 = edge(bx, by, cx, cy, ax, ay), e3 = edge(cx, cy, ax, ay, bx, by);
    // A point is inside only when all three edge values are negative, so the maximum is the
    // triangle's distance.
    return [=](float x, float y) { return std::max({e1(x, y), e2(x, y), e3(x, y)}); };
}

Shape unite(Shape a, Shape b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape subtract(Shape from, Shape cut)
{
    // Negating the cut turns its inside positive, and the maximum then removes it from `from`.
    return [=](float x, float y) { return std::max(from(x, y), -cut(x, y)); };
}

Shape outline(Shape shape, float width)
{
    return [=](float x, float y) {
        const float d = shape(x, y);
        // The result is zero or less only when d lies between -width and 0. With width 4: d = -2
        // gives -2 (inside the band), while d = -6 gives 2 (outside it).
        return std::max(d, -d - width);
    };
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill)
{
}

void Canvas::blend(int x, int y, Rgba colour, float coverage)
{
    // Pixels off the canvas, or with no coverage, are left untouched.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0)
        return;
    Rgba& dst = pixels_[index(x, y)];
    // Coverage above 1, well inside a shape, is capped, so those pixels take the colour's full
    // alpha.
    const float sa = colour.a / 255.0F * std::min(coverage, 1.0F);
    const float da = dst.a / 255.0F;
    // Source-over compositing. Over an opaque pixel with sa = 0.5, outA is 1 and each channel is
    // the average of source and destination.
    const float outA = sa + da * (1 - sa);
    // A result with no alpha clears the pixel, which also avoids dividing by zero below.
    if (outA <= 0) {
        dst = {0, 0, 0, 0};
        return;
    }
    auto channel = [&](std::uint8_t s, std::uint8_t d) {
        return static_cast<std::uint8_t>(std::lround((s * sa + d * da * (1 - sa)) / outA));
    };
    dst = {channel(colour.r, dst.r), channel(colour.g, dst.g), channel(colour.b, dst.b),
           static_cast<std::uint8_t>(std::lround(outA * 255))};
}

void Canvas::set(int x, int y, Rgba colour)
{
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[index(x, y)] = colour;
}

void Canvas::fillRect(int x1, int y1, int x2, int y2, Rgba colour)
{
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            blend(x, y, colour);
}

void Canvas::fillVerticalGradient(int x1, int y1, int x2, int y2, Rgba top, Rgba bottom)
{
    for (int y = y1; y < y2; ++y) {
        // The first row gets t = 0 and the last row t = 1. For rows 0 to 2, t is 0, 0.5 and 1. A
        // single-row band uses the top colour.
        const Rgba row = mix(top, bottom, y2 - y1 > 1 ? float(y - y1) / float(y2 - y1 - 1) : 0.0F);
        for (int x = x1; x < x2; ++x)
            blend(x, y, row);
    }
}

void Canvas::fill(const Shape& shape, Rgba colour, int x1, int y1, int x2, int y2)
{
    for (int y = std::max(y1, 0); y < std::min(y2, height_); ++y)
        for (int x = std::max(x1, 0); x < std::min(x2, width_); ++x)
            blend(x, y, colour, 0.5F - shape(x + 0.5F, y + 0.5F));
}

void Canvas::fill(const Shape& shape, Rgba colour)
{
    fill(shape, colour, 0, 0, width_, height_);
}

Rgba mix(Rgba a, Rgba b, float t)
{
    auto lerp = [t](std::uint8_t p, std::uint8_t q) {
        // q - p is computed in int, so a falling channel such as 200 toward 100 works. At t = 0.25
        // that gives 175.
        return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
    };
    return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

} // namespace corvane::assets
