/*
 * Holds one FreeType library and face, which the constructor opens and sizes and the private
 * Library holder releases together, and renders single characters into coverage bitmaps. draw,
 * width and drawCentred walk the text one byte at a time and call render for each byte. Measuring
 * therefore rasterises every glyph again. Advances and the ascender are 26.6 fixed point, rounded
 * to whole pixels. left and top place each bitmap relative to the pen and the baseline.
 */
#include "type_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>

namespace corvane::assets {

struct TypeFace::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library that owns it. If the constructor throws partway, this
    // destructor still runs for the fully built holder and frees whichever handles were set.
    ~Library()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

TypeFace::TypeFace(const std::filesystem::path& file, int pixelSize) : library_(std::make_unique<Library>())
{
    if (FT_Init_FreeType(&library_->library) != 0)
        throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(library_->library, file.c_str(), 0, &library_->face) != 0)
        throw std::runtime_error("cannot open font " + file.string());
    // A width of 0 makes FreeType use the pixel height for both dimensions.
    if (FT_Set_Pixel_Sizes(library_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        throw std::runtime_error("cannot size font " + file.string());
}

TypeFace::~TypeFace() = default;

bool TypeFace::hasGlyph(char32_t code) const
{
    return FT_Get_Char_Index(library_->face, code) != 0;
}

GlyphBitmap TypeFace::render(char32_t code) const
{
    FT_Face face = library_->face;
    if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        throw std::runtime_error("cannot render character " + std::to_string(static_cast<unsigned>(code)));
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GlyphBitmap glyph;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    // Adding 32 before shifting by 6 rounds 26.6 fixed point to nearest. For example, 800 (12.5
    // px) gives 13 and 780 (12.19 px) gives 12.
    glyph.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}

int TypeFace::ascender() const
{
    return static_cast<int>((library_->face->size->metrics.ascender + 32) >> 6);
}

int TypeFace::draw(Canvas& canvas, std::string_view text, int x, int baseline, Rgba colour) const
{
    // Each byte becomes its unsigned value as a code point, so bytes 128 to 255 are looked up as
    // the Unicode characters U+0080 to U+00FF.
    for (unsigned char c : text) {
        const GlyphBitmap glyph = render(c);
        for (int gy = 0; gy < glyph.height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
                canvas.blend(x + glyph.left + gx, baseline - glyph.top + gy, colour,
                             glyph.coverage[static_cast<std::size_t>(gy) * glyph.width + gx] / 255.0F);
        x += glyph.advance;
    }
    return x;
}

int TypeFace::width(std::string_view text) const
{
    int total = 0;
    for (unsigned char c : text)
        total += render(c).advance;
    return total;
}

void TypeFace::drawCentred(Canvas& canvas, std::string_view text, int centreX, int baseline, Rgba colour) const
{
    // The division by 2 is integer division. For example, a width of 25 centred on 100 starts at
    // 100 − 12 = 88.
    draw(canvas, text, centreX - width(text) / 2, baseline, colour);
}

} // namespace corvane::assets
