// A FreeType face at one pixel size: renders glyphs for the font generator and the pictures.
#pragma once

#include "canvas.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane::assets {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;    // offset of the bitmap's left edge from the pen position
    int top = 0;     // height of the bitmap's top edge above the baseline
    int advance = 0; // hinted advance in whole pixels
    std::vector<std::uint8_t> coverage; // width × height, 0..255
};

class TypeFace {
public:
    TypeFace(const std::filesystem::path& file, int pixelSize);
    ~TypeFace();
    TypeFace(const TypeFace&) = delete;
    TypeFace& operator=(const TypeFace&) = delete;

    bool hasGlyph(char32_t code) const;
    GlyphBitmap render(char32_t code) const;
    int ascender() const;

    // Draws ASCII text with its baseline at `baseline`, starting at `x`; returns the pen's end.
    int draw(Canvas& canvas, std::string_view text, int x, int baseline, Rgba colour) const;
    int width(std::string_view text) const;
    void drawCentred(Canvas& canvas, std::string_view text, int centreX, int baseline, Rgba colour) const;

private:
    struct Library;
    std::unique_ptr<Library> library_;
};

} // namespace corvane::assets
