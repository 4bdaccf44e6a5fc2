/*
 * Checks the pictures the console carries in the IIF form: a 16-byte header of magic, width,
 * height and a zero word, then four bytes of red, green, blue and alpha per point, row by row.
 * pointAt finds a point by that layout, and greenAndRed counts coloured points in a square around
 * a centre. With these, the tests check the headers, the opacity, the step markers of the disc
 * backgrounds and the regions of the glyph image.
 */
#include "carried_assets.h"
#include "carried_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct Point {
    int r, g, b, a;
};

Point pointAt(const unsigned char* iif, int x, int y)
{
    // The row stride is the header's width. In a 512-wide picture, (2, 1) lies at 16 + (1 · 512 +
    // 2) · 4 = 2072. Nothing checks bounds, so callers must stay inside the picture.
    const unsigned char* p = iif + 16 + (static_cast<std::size_t>(y) * le32(iif + 4) + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Counts clearly green and clearly red points in a square around (cx, cy).
std::pair<int, int> greenAndRed(const unsigned char* iif, int cx, int cy, int half)
{
    // A point counts as green when green exceeds red by over 60 and blue by over 40, and as red
    // when red exceeds both others by over 80. The square is 2 · half + 1 points wide, so 441
    // points for half 10, and nothing keeps it inside the picture.
    int green = 0, red = 0;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const Point p = pointAt(iif, x, y);
            green += p.g > p.r + 60 && p.g > p.b + 40;
            red += p.r > p.g + 80 && p.r > p.b + 80;
        }
    return {green, red};
}

TEST(Pictures, HeadersGiveSizeAndColourFormat)
{
    const struct {
        const char* name;
        const unsigned char* image;
        std::uint32_t width, height;
    } pictures[] = {{"disc 1", discBackground1, 512, 448}, {"disc 2", discBackground2, 512, 448},
                    {"disc 3", discBackground3, 512, 448}, {"boot", bootBackground, 512, 448},
                    {"glyphs", glyphImage, 128, 128}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.image), 4), "IIF1");
        EXPECT_EQ(le32(picture.image + 4), picture.width);
        EXPECT_EQ(le32(picture.image + 8), picture.height);
        EXPECT_EQ(le32(picture.image + 12), 0U);
        // Each picture must start on a 128-byte boundary.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(picture.image) % 128, 0U);
    }
}

TEST(Pictures, BackgroundsAreOpaqueEverywhere)
{
    // Every fifth column of every seventh row must have alpha 0x80, the opaque value these
    // pictures use.
    for (const unsigned char* image : {discBackground1, discBackground2, discBackground3, bootBackground})
        for (int y = 0; y < 448; y += 7)
            for (int x = 0; x < 512; x += 5)
                ASSERT_EQ(pointAt(image, x, y).a, 0x80) << x << "," << y;
}

TEST(Pictures, DiscBackgroundsTickTheStepsDoneAndDotTheOthers)
{
    const unsigned char* backgrounds[] = {discBackground1, discBackground2, discBackground3};
    for (int background = 1; background <= 3; ++background)
        for (int step = 1; step <= 3; ++step) {
            SCOPED_TRACE("background " + std::to_string(background) + ", step " + std::to_string(step));
            // Each marker's mark sits at x 44 + 165 (step - 1), y 151.
            const auto [green, red] = greenAndRed(backgrounds[background - 1], 44 + 165 * (step - 1), 151, 10);
            if (step <= background) {
                EXPECT_GT(green, 20);
                EXPECT_EQ(red, 0);
            } else {
                EXPECT_GT(red, 20);
                EXPECT_EQ(green, 0);
            }
        }
}

TEST(Pictures, GlyphImageHoldsItsRegionsOnTransparentGround)
{
    const auto dot = greenAndRed(glyphImage, 8, 65, 4);
    // 81 is every point of the 9 × 9 square counted for half 4.
    EXPECT_EQ(dot.first, 81); // the dot fills the middle of its 16 × 16 cell
    EXPECT_EQ(pointAt(glyphImage, 8, 65).a, 0x80);
    EXPECT_GT(greenAndRed(glyphImage, 24, 65, 7).first, 10); // tick
    EXPECT_EQ(pointAt(glyphImage, 28, 6).a, 0x80);           // disc body
    EXPECT_EQ(pointAt(glyphImage, 85, 40).a, 0x80);          // pen body
    // These corners and gaps between the regions must be fully transparent.
    for (auto [x, y] : {std::pair{120, 120}, {60, 100}, {118, 10}, {0, 127}})
        EXPECT_EQ(pointAt(glyphImage, x, y).a, 0) << x << "," << y;
    // Nothing of the icons spills into the dot's and the tick's row.
    for (int x = 32; x < 128; ++x)
        for (int y = 57; y < 73; ++y)
            ASSERT_EQ(pointAt(glyphImage, x, y).a, 0) << x << "," << y;
}

} // namespace
