// Lays a file out as a console program carries it: its bytes, zero bytes up to a multiple of
// four, a zero word, then its length as a 32-bit little-endian word.
// Usage: carry_file <input> <output>
#include "byte_writer.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace corvane::assets;
    if (argc != 3) {
        std::cerr << "usage: carry_file <input> <output>\n";
        return 2;
    }
    try {
        Bytes bytes = readFile(argv[1]);
        const auto length = static_cast<std::uint32_t>(bytes.size());
        bytes.resize((bytes.size() + 3) / 4 * 4, 0);
        appendLe32(bytes, 0);
        appendLe32(bytes, length);
        writeFile(argv[2], bytes);
    } catch (const std::exception& error) {
        std::cerr << "carry_file: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
