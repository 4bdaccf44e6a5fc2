// An RGBA picture with anti-aliased shape filling, the drawing surface of every generated picture.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::assets {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Signed distance from a point to a shape's edge: negative inside, positive outside.
using Shape = std::function<float(float x, float y)>;

Shape circle(float cx, float cy, float radius);
Shape roundedBox(float x1, float y1, float x2, float y2, float radius);
// A stroke of the given width from (x1, y1) to (x2, y2) with round ends.
Shape segment(float x1, float y1, float x2, float y2, float width);
Shape triangleShape(float ax, float ay, float bx, float by, float cx, float cy);
Shape unite(Shape a, Shape b);
Shape subtract(Shape from, Shape cut);
// The band of `width` along the shape's edge, inside it.
Shape outline(Shape shape, float width);

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const { return pixels_[index(x, y)]; }

    // Source-over blend of `colour` at (x, y), its alpha scaled by `coverage` (0..1).
    void blend(int x, int y, Rgba colour, float coverage = 1.0F);
    // Replaces the pixel outright (used where transparency must be kept).
    void set(int x, int y, Rgba colour);

    void fillRect(int x1, int y1, int x2, int y2, Rgba colour);
    void fillVerticalGradient(int x1, int y1, int x2, int y2, Rgba top, Rgba bottom);
    // Fills the shape inside the box (x1, y1)-(x2, y2), edges anti-aliased over one pixel.
    void fill(const Shape& shape, Rgba colour, int x1, int y1, int x2, int y2);
    void fill(const Shape& shape, Rgba colour);

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

Rgba mix(Rgba a, Rgba b, float t);

} // namespace corvane::assets
