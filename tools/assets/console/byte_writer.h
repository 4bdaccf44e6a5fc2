// Little-endian byte building and file output shared by the console asset generators.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace corvane::assets {

using Bytes = std::vector<std::uint8_t>;

inline void appendLe16(Bytes& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void appendLe32(Bytes& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline void appendFloat(Bytes& out, float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    appendLe32(out, bits);
}

inline void appendText(Bytes& out, std::string_view text)
{
    for (char c : text)
        out.push_back(static_cast<std::uint8_t>(c));
}

// Appends `text` and zero bytes so that exactly `width` bytes are added.
void appendPadded(Bytes& out, std::string_view text, std::size_t width);

void putLe32(Bytes& out, std::size_t offset, std::uint32_t value);

Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);

} // namespace corvane::assets
