// EDC of CD-ROM sectors. On x86 processors with carry-less multiplication the data are folded
// 64 bytes at a time; elsewhere, and for the last bytes, an eight-slice table does the work.
#include "edc_ecc.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CDTOOL_FOLDING 1
#endif

namespace cdtool {
namespace {

constexpr std::uint32_t kReflectedPoly = 0xD8018001u;  // x^32+x^31+x^16+x^15+x^4+x^3+x+1, bits reversed
constexpr std::uint64_t kPoly = 0x18001801Bull;         // the same polynomial, x^32 in bit 32

struct Slices {
  std::array<std::uint32_t, 256 * 8> t{};
  Slices() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ ((c & 1) ? kReflectedPoly : 0u);
      t[i] = c;
    }
    for (std::size_t i = 0; i < 256; ++i)
      for (std::size_t slice = 1; slice < 8; ++slice) t[slice * 256 + i] = (t[(slice - 1) * 256 + i] >> 8) ^ t[t[(slice - 1) * 256 + i] & 0xFF];
  }
};

std::uint32_t tableEdc(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const Slices slices;
  const auto& c = slices.t;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    const std::uint32_t low = crc ^ (data[i] | data[i + 1] << 8 | data[i + 2] << 16 | static_cast<std::uint32_t>(data[i + 3]) << 24);
    crc = c[7 * 256 + (low & 0xFF)] ^ c[6 * 256 + ((low >> 8) & 0xFF)] ^ c[5 * 256 + ((low >> 16) & 0xFF)] ^
          c[4 * 256 + (low >> 24)] ^ c[3 * 256 + data[i + 4]] ^ c[2 * 256 + data[i + 5]] ^ c[256 + data[i + 6]] ^
          c[data[i + 7]];
  }
  for (; i < size; ++i) crc = c[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

#ifdef CDTOOL_FOLDING

// x^n mod the polynomial, as a 64-bit operand in the reflected order of the data: the
// coefficient of x^d in bit 63 - d.
std::uint64_t reflectedPower(unsigned n) {
  std::uint64_t r = 1;
  for (unsigned i = 0; i < n; ++i) {
    r <<= 1;
    if (r & (1ull << 32)) r ^= kPoly;
  }
  std::uint64_t reflected = 0;
  for (unsigned d = 0; d < 32; ++d)
    if (r >> d & 1) reflected |= 1ull << (63 - d);
  return reflected;
}

// The constants that move a 128-bit block `bits` further along the message: its high-order
// half times x^(bits+63) and its low-order half times x^(bits-1). The product of two reflected
// operands comes out one place short, which the missing power of x makes good.
__m128i foldConstants(unsigned bits) {
  return _mm_set_epi64x(static_cast<long long>(reflectedPower(bits - 1)),
                        static_cast<long long>(reflectedPower(bits + 63)));
}

__attribute__((target("pclmul,sse2"))) __m128i fold(__m128i block, __m128i constants) {
  return _mm_xor_si128(_mm_clmulepi64_si128(block, constants, 0x00), _mm_clmulepi64_si128(block, constants, 0x11));
}

__attribute__((target("pclmul,sse2"))) __m128i load(const std::uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Folds the whole 16-byte blocks into one block of the same remainder, then finishes that block
// and the last bytes with the table.
__attribute__((target("pclmul,sse2"))) std::uint32_t foldingEdc(const std::uint8_t* data, std::size_t size,
                                                                 std::uint32_t crc) {
  static const __m128i by4 = foldConstants(512), by1 = foldConstants(128);
  __m128i lane[4] = {load(data), load(data + 16), load(data + 32), load(data + 48)};
  lane[0] = _mm_xor_si128(lane[0], _mm_cvtsi32_si128(static_cast<int>(crc)));
  std::size_t i = 64;
  for (; i + 64 <= size; i += 64)
    for (int n = 0; n < 4; ++n) lane[n] = _mm_xor_si128(fold(lane[n], by4), load(data + i + 16 * n));
  __m128i block = lane[0];
  for (int n = 1; n < 4; ++n) block = _mm_xor_si128(fold(block, by1), lane[n]);
  for (; i + 16 <= size; i += 16) block = _mm_xor_si128(fold(block, by1), load(data + i));
  std::uint8_t bytes[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), block);
  return tableEdc(data + i, size - i, tableEdc(bytes, 16, 0));
}

bool canFold() {
  static const bool yes = __builtin_cpu_supports("pclmul") && std::endian::native == std::endian::little;
  return yes;
}

#endif

}  // namespace

std::uint32_t edc(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
#ifdef CDTOOL_FOLDING
  if (size >= 64 && canFold()) return foldingEdc(data, size, crc);
#endif
  return tableEdc(data, size, crc);
}

}  // namespace cdtool
