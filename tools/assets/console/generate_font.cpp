// Generates the BFNT bitmap font from DejaVu Sans: 256 codes in the Windows-1252 layout on a
// 16 × 16 grid of 16 × 16 cells, white glyphs on transparent, with proportional advances.
// Usage: generate_font <output folder> <DejaVu folder>
#include "generator_main.h"
#include "picture_file.h"
#include "type_face.h"

#include <algorithm>
#include <array>
#include <map>

namespace corvane::assets {
namespace {

constexpr int kCell = 16;
constexpr int kGrid = 16;
constexpr int kTexture = kCell * kGrid;
constexpr int kPixelSize = 13;
constexpr int kBaseline = 12; // within the cell
constexpr int kBoxAdvance = 11;

// Windows-1252 codes 0x80 to 0x9F; 0 marks the five codes the code page leaves undefined.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Advances the screens are laid out with; the rest come from the typeface's own metrics.
const std::map<int, int> kFixedAdvances{
    {' ', 4}, {'i', 4}, {'l', 4}, {'a', 8}, {'e', 9}, {'m', 12}, {'I', 4}, {'A', 9},
    {'O', 11}, {'M', 13}, {'W', 13}, {'\t', 56}, {'\n', 0}, {'\r', 0}};

// The character a code shows, or 0 for the empty box.
char32_t characterOf(int code)
{
    if (code < 0x20 || code == 0x7F)
        return 0;
    if (code >= 0x80 && code < 0xA0)
        return kHighControls[static_cast<std::size_t>(code - 0x80)];
    return static_cast<char32_t>(code);
}

int fixedAdvance(int code, int natural)
{
    if (code >= '0' && code <= '9')
        return 8;
    const auto fixed = kFixedAdvances.find(code);
    return fixed != kFixedAdvances.end() ? fixed->second : std::min(natural, kCell);
}

void drawBox(Canvas& texture, int cellX, int cellY)
{
    const Rgba white{255, 255, 255, 255};
    for (int x = 1; x < kBoxAdvance - 1; ++x) {
        texture.set(cellX + x, cellY + 3, white);
        texture.set(cellX + x, cellY + kBaseline, white);
    }
    for (int y = 3; y <= kBaseline; ++y) {
        texture.set(cellX + 1, cellY + y, white);
        texture.set(cellX + kBoxAdvance - 2, cellY + y, white);
    }
}

// Where the glyph's ink starts in its cell: where the typeface puts it, or centred in the advance
// when the screens' advance is wider than the typeface's own, so that no gap follows the glyph.
int inkLeft(const GlyphBitmap& glyph, int advance)
{
    if (glyph.advance < advance)
        return std::max((advance - glyph.width) / 2, 0);
    return std::max(glyph.left, 0);
}

void drawGlyph(Canvas& texture, const GlyphBitmap& glyph, int left, int cellX, int cellY)
{
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const int tx = left + x, ty = kBaseline - glyph.top + y;
            if (tx < kCell && ty >= 0 && ty < kCell)
                texture.set(cellX + tx, cellY + ty,
                            {255, 255, 255, glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x]});
        }
}

struct Font {
    Canvas texture{kTexture, kTexture, {255, 255, 255, 0}};
    std::array<std::int8_t, 256> advances{};
};

Font rasterise(const TypeFace& face)
{
    Font font;
    for (int code = 0; code < 256; ++code) {
        const int cellX = code % kGrid * kCell, cellY = code / kGrid * kCell;
        const char32_t character = characterOf(code);
        int advance = fixedAdvance(code, kBoxAdvance);
        if (character != 0 && face.hasGlyph(character)) {
            const GlyphBitmap glyph = face.render(character);
            advance = fixedAdvance(code, glyph.advance);
            drawGlyph(font.texture, glyph, inkLeft(glyph, advance), cellX, cellY);
        } else {
            drawBox(font.texture, cellX, cellY);
        }
        font.advances[static_cast<std::size_t>(code)] = static_cast<std::int8_t>(advance);
    }
    return font;
}

Bytes bfnt(const Font& font)
{
    Bytes out;
    appendText(out, "BFNT");
    for (int value : {kTexture, kTexture, 0, kGrid, kGrid, kCell, kCell})
        appendLe32(out, static_cast<std::uint32_t>(value));
    for (std::int8_t advance : font.advances)
        out.push_back(static_cast<std::uint8_t>(advance));
    const Bytes image = iifImage(font.texture);
    out.insert(out.end(), image.begin() + 16, image.end()); // the points without the IIF1 header
    return out;
}

// The texture on a dark ground with a sample line set with the advances, to look at.
Canvas preview(const Font& font)
{
    Canvas canvas(kTexture * 2, kTexture * 2 + 48, {20, 30, 60, 255});
    auto copyCell = [&](int code, int x, int y, int scale) {
        const int width = scale == 2 ? kCell : font.advances[static_cast<std::size_t>(code)];
        for (int ty = 0; ty < kCell; ++ty)
            for (int tx = 0; tx < width; ++tx) {
                const Rgba p = font.texture.at(code % kGrid * kCell + tx, code / kGrid * kCell + ty);
                for (int s = 0; s < scale * scale; ++s)
                    canvas.blend(x + tx * scale + s % scale, y + ty * scale + s / scale, p);
            }
    };
    for (int code = 0; code < 256; ++code)
        copyCell(code, code % kGrid * kCell * 2, code / kGrid * kCell * 2, 2);
    int x = 4;
    for (unsigned char c : std::string_view("Installing Corvane, please wait... 0123456789 \xe0\xe8\xec\xf2\xf9 \x80")) {
        copyCell(c, x, kTexture * 2 + 16, 1);
        x += font.advances[c];
    }
    return canvas;
}

} // namespace
} // namespace corvane::assets

int main(int argc, char** argv)
{
    using namespace corvane::assets;
    return runGenerator(argc, argv, 2, "generate_font <output folder> <DejaVu folder>", [](const std::vector<std::filesystem::path>& arguments) {
        const std::filesystem::path &out = arguments[0], &fonts = arguments[1];
        const Font font = rasterise(TypeFace(fonts / "DejaVuSans.ttf", kPixelSize));
        writeFile(out / "font.bfnt", bfnt(font));
        writePng(out / "font.png", preview(font));
    });
}
