// ECC of Form 1 sectors: the RSPC P and Q parity.
#include "edc_ecc.h"

#include <array>
#include <cstring>

namespace cdtool {
namespace {

struct Tables {
  std::array<std::uint8_t, 256> times2{};  // multiplication by alpha in GF(2^8), poly 0x11D
  std::array<std::uint8_t, 256> unmix{};   // x -> y such that y ^ times2[y] == x, i.e. x / 3

  Tables() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      const std::uint32_t doubled = (i << 1) ^ ((i & 0x80) ? 0x11Du : 0u);
      times2[i] = static_cast<std::uint8_t>(doubled);
      unmix[(i ^ doubled) & 0xFF] = static_cast<std::uint8_t>(i);
    }
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// Sixteen GF(2^8) bytes at once (GCC vector extension; plain SSE2 on x86-64).
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Signed16 = std::int8_t __attribute__((vector_size(16)));

Bytes16 load16(const std::uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

Bytes16 times2x16(Bytes16 x) {
  const Bytes16 carry = reinterpret_cast<Bytes16>(reinterpret_cast<Signed16>(x) < 0) & 0x1D;
  return (x + x) ^ carry;
}

// Running sums of `Vectors` x 16 codeword bytes, one lane per codeword: a plain XOR and the
// Horner sum weighted = alpha * (weighted ^ v).
template <std::size_t Vectors>
struct Lanes {
  Bytes16 sum[Vectors] = {};
  Bytes16 weighted[Vectors] = {};

  // The next element of every codeword; reads 16 * Vectors bytes, of which only the first
  // `count` matter.
  void add(const std::uint8_t* bytes) {
    Bytes16 v[Vectors];
    for (std::size_t i = 0; i < Vectors; ++i) v[i] = load16(bytes + 16 * i);
    add(v);
  }

  void add(const Bytes16* v) {
    for (std::size_t i = 0; i < Vectors; ++i) {
      sum[i] ^= v[i];
      weighted[i] = times2x16(weighted[i] ^ v[i]);
    }
  }

  // Parity byte pairs of `count` codewords into parity[k] and parity[k + count].
  void finish(std::size_t count, std::uint8_t* parity) const {
    const Tables& t = tables();
    std::uint8_t s[Vectors * 16], w[Vectors * 16];
    std::memcpy(s, sum, sizeof s);
    std::memcpy(w, weighted, sizeof w);
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t first = t.unmix[t.times2[w[k]] ^ s[k]];
      parity[k] = first;
      parity[k + count] = first ^ s[k];
    }
  }
};

// P: 86 codewords, the columns of 24 rows of 86 bytes; codeword k takes byte k of every row.
// A row is read 96 bytes wide; the bytes past 86 fill unused lanes and stay inside the sector.
void writeP(const std::uint8_t* body, std::uint8_t* parity) {
  Lanes<6> lanes;
  for (std::size_t row = 0; row < 24; ++row) lanes.add(body + 86 * row);
  lanes.finish(86, parity);
}

// Q: the 1118 words (byte pairs) of body and P form 26 rows of 43 words; codeword pair k takes,
// as its element j, word j of row (k + j) mod 26: a diagonal. The words of one element of all
// codewords are put together in registers, which keeps the gathering out of memory.
void writeQ(const std::uint8_t* body, std::uint8_t* parity) {
  using Words8 = std::uint16_t __attribute__((vector_size(16)));
  static const auto rowStart = [] {
    std::array<std::uint16_t, 26 + 43> start{};
    for (std::size_t m = 0; m < start.size(); ++m) start[m] = static_cast<std::uint16_t>(86 * (m % 26));
    return start;
  }();
  Lanes<4> lanes;
  for (std::size_t j = 0; j < 43; ++j) {
    const std::uint8_t* column = body + 2 * j;
    const std::uint16_t* rows = rowStart.data() + j;
    auto word = [&](std::size_t k) -> std::uint16_t {
      if (k >= 26) return 0;
      std::uint16_t w;
      std::memcpy(&w, column + rows[k], 2);
      return w;
    };
    Bytes16 element[4];
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t k = 8 * i;
      const Words8 v = {word(k),     word(k + 1), word(k + 2), word(k + 3),
                        word(k + 4), word(k + 5), word(k + 6), word(k + 7)};
      element[i] = reinterpret_cast<Bytes16>(v);
    }
    lanes.add(element);
  }
  lanes.finish(52, parity);
}

}  // namespace

void writeEcc(std::uint8_t* sector) {
  writeP(sector + 12, sector + 2076);
  writeQ(sector + 12, sector + 2248);  // Q covers P too, so P comes first
}

}  // namespace cdtool
