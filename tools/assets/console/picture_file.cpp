/*
 * Turns a Canvas into two files: an IIF1 image whose alpha is rescaled to the console's 0 to 128
 * range, and a plain RGBA PNG written through libpng's simplified API. Both encoders walk the
 * canvas top row first and left to right, so their pixels come out in the same order. writePicture
 * calls them in turn, the IIF first.
 */
#include "picture_file.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace corvane::assets {

std::uint8_t consoleAlpha(std::uint8_t alpha)
{
    // Scales 0..255 to 0..128 and rounds to nearest. For example, 255 gives 128, 128 gives
    // lround(64.25) = 64, and 1 gives lround(0.502) = 1.
    return static_cast<std::uint8_t>(std::lround(alpha * 128.0 / 255.0));
}

Bytes iifImage(const Canvas& canvas)
{
    Bytes out;
    appendText(out, "IIF1");
    appendLe32(out, static_cast<std::uint32_t>(canvas.width()));
    appendLe32(out, static_cast<std::uint32_t>(canvas.height()));
    // The colour-format word is zero. Each point then takes four bytes, so the image is 16 + 4 ×
    // width × height bytes long.
    appendLe32(out, 0);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba p = canvas.at(x, y);
            out.insert(out.end(), {p.r, p.g, p.b, consoleAlpha(p.a)});
        }
    return out;
}

void writePng(const std::filesystem::path& path, const Canvas& canvas)
{
    // The unique_ptr closes the FILE on every exit, including the throws below.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rows;
    // Reserving the exact size means the pixel loop never reallocates.
    rows.reserve(static_cast<std::size_t>(canvas.width()) * canvas.height() * 4);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Rgba p = canvas.at(x, y);
            rows.insert(rows.end(), {p.r, p.g, p.b, p.a});
        }
    // A row stride of 0 lets libpng work out the stride from the width and the RGBA format. The
    // null colormap is fine because the format has none.
    if (!png_image_write_to_stdio(&image, file.get(), 0, rows.data(), 0, nullptr))
        throw std::runtime_error("cannot encode " + path.string());
}

void writePicture(const std::filesystem::path& folder, const std::string& stem, const Canvas& canvas)
{
    writeFile(folder / (stem + ".iif"), iifImage(canvas));
    writePng(folder / (stem + ".png"), canvas);
}

} // namespace corvane::assets
