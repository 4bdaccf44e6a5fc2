#include "edc_ecc.h"

#include <array>

namespace cdtool {
namespace {

struct Tables {
  std::array<std::uint32_t, 256 * 4> crc{};  // four slices for a word-at-a-time CRC
  std::array<std::uint8_t, 256> times2{};    // multiplication by alpha in GF(2^8), poly 0x11D
  std::array<std::uint8_t, 256> unmix{};     // x -> y such that y ^ times2[y] == x, i.e. x / 3

  Tables() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ ((c & 1) ? 0xD8018001u : 0u);
      crc[i] = c;
      const std::uint32_t doubled = (i << 1) ^ ((i & 0x80) ? 0x11Du : 0u);
      times2[i] = static_cast<std::uint8_t>(doubled);
      unmix[(i ^ doubled) & 0xFF] = static_cast<std::uint8_t>(i);
    }
    for (std::size_t i = 0; i < 256; ++i)
      for (std::size_t slice = 1; slice < 4; ++slice) {
        const std::uint32_t prev = crc[(slice - 1) * 256 + i];
        crc[slice * 256 + i] = (prev >> 8) ^ crc[prev & 0xFF];
      }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// One family of RSPC codewords: `count` codewords of `length` bytes each, both parity bytes of
// codeword k stored at parity[k] and parity[k + count]. Codeword k starts at byte
// (k / 2) * stride + k % 2 of `data` and steps by `step`, wrapping at count * length.
void parityFamily(const std::uint8_t* data, std::size_t count, std::size_t length, std::size_t stride,
                  std::size_t step, std::uint8_t* parity) {
  const Tables& t = tables();
  const std::size_t span = count * length;
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t index = (k >> 1) * stride + (k & 1);
    std::uint8_t sum = 0;
    std::uint8_t weighted = 0;
    for (std::size_t n = 0; n < length; ++n) {
      const std::uint8_t byte = data[index];
      index += step;
      if (index >= span) index -= span;
      sum ^= byte;
      weighted = t.times2[weighted ^ byte];
    }
    const std::uint8_t first = t.unmix[t.times2[weighted] ^ sum];
    parity[k] = first;
    parity[k + count] = first ^ sum;
  }
}

}  // namespace

std::uint32_t edc(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  const auto& c = tables().crc;
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    crc ^= static_cast<std::uint32_t>(data[i]) | static_cast<std::uint32_t>(data[i + 1]) << 8 |
           static_cast<std::uint32_t>(data[i + 2]) << 16 | static_cast<std::uint32_t>(data[i + 3]) << 24;
    crc = c[768 + (crc & 0xFF)] ^ c[512 + ((crc >> 8) & 0xFF)] ^ c[256 + ((crc >> 16) & 0xFF)] ^
          c[crc >> 24];
  }
  for (; i < size; ++i) crc = c[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc;
}

void writeEcc(std::uint8_t* sector) {
  std::uint8_t* body = sector + 12;
  parityFamily(body, 86, 24, 2, 86, sector + 2076);   // P: the 86 columns of 24 bytes
  parityFamily(body, 52, 43, 86, 88, sector + 2248);  // Q: the 52 diagonals of 43 bytes, over P too
}

}  // namespace cdtool
