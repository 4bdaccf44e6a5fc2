// Saving a picture of 0xAABBGGRR points as an RGB PNG file.
#pragma once

#include <cstdint>
#include <string>

bool writePng(const std::string& path, const uint32_t* points, int width, int height);
