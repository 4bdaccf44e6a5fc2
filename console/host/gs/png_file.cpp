/*
 * Repacks 0xAABBGGRR points into 3-byte RGB, dropping alpha, and writes them with libpng's
 * simplified API. It returns true only when libpng reports success.
 */
#include "gs/png_file.h"

#include <png.h>

#include <vector>

bool writePng(const std::string& path, const uint32_t* points, int width, int height) {
  std::vector<png_byte> rgb;
  rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
    rgb.insert(rgb.end(), {static_cast<png_byte>(points[i]), static_cast<png_byte>(points[i] >> 8),
                           static_cast<png_byte>(points[i] >> 16)});
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng take rows as width * 3 bytes for PNG_FORMAT_RGB.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}
