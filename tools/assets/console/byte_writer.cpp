/*
 * Holds the out-of-line byte helpers: fixed-width text fields, patching a 32-bit little-endian
 * value into bytes already appended, and reading or writing whole files. Failures are thrown as
 * standard exceptions, not returned.
 */
#include "byte_writer.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace corvane::assets {

void appendPadded(Bytes& out, std::string_view text, std::size_t width)
{
    // Text exactly `width` long fits with no padding. For example, "ABC" in a field of 8 adds 3
    // bytes and 5 zeros.
    if (text.size() > width)
        throw std::length_error("text does not fit its field: " + std::string(text));
    appendText(out, text);
    out.insert(out.end(), width - text.size(), 0);
}

void putLe32(Bytes& out, std::size_t offset, std::uint32_t value)
{
    // at() is bounds-checked, so the four bytes at `offset` must already exist. Otherwise
    // out_of_range is thrown and nothing past the end is written.
    for (int i = 0; i < 4; ++i)
        out.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

Bytes readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    // Reads the whole file. An empty file gives an empty Bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A single check covers both a failed open and a failed write, because write on a stream that
    // failed to open sets the failure state too.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace corvane::assets
