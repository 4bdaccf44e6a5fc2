// Packs a program image for the unpacker that a packed program starts with: the packed
// file is the image's length and the CRC-32 of its bytes, each a 32-bit little-endian
// word, then the image compressed with UCL NRV2E at its best level.
// Usage: pack_program <program image> <packed file>
#include <ucl/ucl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The console's main memory: no larger program can be unpacked.
constexpr std::uintmax_t kLargestProgram = 32u * 1024 * 1024;
constexpr int kBestLevel = 10;
constexpr size_t kHeaderSize = 8;  // the length and the CRC-32

void putWord(unsigned char* at, uint32_t word) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(word >> (8 * i));
}

int fail(const char* message, const char* path) {
  std::fprintf(stderr, "pack_program: %s %s\n", message, path);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: pack_program <program image> <packed file>\n", stderr);
    return 2;
  }
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(argv[1], error);
  if (error || size == 0 || size > kLargestProgram) return fail("cannot pack", argv[1]);
  std::vector<unsigned char> image(size);
  std::ifstream input(argv[1], std::ios::binary);
  if (!input.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(size)))
    return fail("cannot read", argv[1]);
  if (ucl_init() != UCL_E_OK) return fail("cannot start UCL for", argv[1]);
  std::vector<unsigned char> packed(kHeaderSize + size + size / 8 + 256);
  putWord(packed.data(), static_cast<uint32_t>(size));
  putWord(packed.data() + 4, ucl_crc32(0, image.data(), static_cast<ucl_uint>(size)));
  ucl_uint packedSize = static_cast<ucl_uint>(packed.size() - kHeaderSize);
  if (ucl_nrv2e_99_compress(image.data(), static_cast<ucl_uint>(size), packed.data() + kHeaderSize, &packedSize,
                            nullptr, kBestLevel, nullptr, nullptr) != UCL_E_OK)
    return fail("cannot compress", argv[1]);
  std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
  const auto packedFileSize = static_cast<std::streamsize>(kHeaderSize + packedSize);
  if (!output.write(reinterpret_cast<const char*>(packed.data()), packedFileSize))
    return fail("cannot write", argv[2]);
  return 0;
}
