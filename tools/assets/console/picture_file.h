// Output of a generated picture: the IIF1 image the programs carry and a PNG to look at.
#pragma once

#include "byte_writer.h"
#include "canvas.h"

#include <filesystem>

namespace corvane::assets {

// Canvas alpha 255 becomes the console's opaque 0x80.
std::uint8_t consoleAlpha(std::uint8_t alpha);

// IIF1: magic, width, height, colour format 0, then the points as red, green, blue, alpha.
Bytes iifImage(const Canvas& canvas);

void writePng(const std::filesystem::path& path, const Canvas& canvas);

// Writes <stem>.iif and <stem>.png into `folder`.
void writePicture(const std::filesystem::path& folder, const std::string& stem, const Canvas& canvas);

} // namespace corvane::assets
