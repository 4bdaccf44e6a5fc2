/*
 * Checks raw 2352-byte Mode 2 sectors against the CD-ROM definitions. checkSector needs the sync
 * and address from checkHeader and two equal subheader copies, then picks the form from the
 * submode bit: Form 2 needs its EDC or zero, Form 1 its EDC and every P and Q codeword. Each check
 * returns an empty string when it holds, else a short cause.
 */
#include "sector_check.h"

#include <array>
#include <cstring>
#include <vector>

namespace cdtool::testing {
namespace {

// Multiplication in GF(2^8) with the polynomial x^8 + x^4 + x^3 + x^2 + 1, shift and add.
std::uint8_t gfMul(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  for (int bit = 0; bit < 8; ++bit) {
    if (b & 1) product ^= a;
    const bool carry = a & 0x80;
    a = static_cast<std::uint8_t>(a << 1);
    if (carry) a ^= 0x1D;
    b >>= 1;
  }
  return product;
}

// alpha^n for alpha = 2, by n doublings; gfPow2(8) is 0x1D.
std::uint8_t gfPow2(int n) {
  std::uint8_t v = 1;
  for (int i = 0; i < n; ++i) v = gfMul(v, 2);
  return v;
}

// Both check rows of one codeword: sum v_k = 0 and sum alpha^(n-1-k) v_k = 0.
bool codewordHolds(const std::vector<std::uint8_t>& v) {
  std::uint8_t plain = 0, weighted = 0;
  const int n = static_cast<int>(v.size());
  for (int k = 0; k < n; ++k) {
    plain ^= v[k];
    weighted ^= gfMul(gfPow2(n - 1 - k), v[k]);
  }
  return plain == 0 && weighted == 0;
}

std::string checkParity(const std::uint8_t* sector) {
  std::array<std::uint8_t, 2340> r;
  std::memcpy(r.data(), sector + 12, r.size());
  std::memset(r.data(), 0, 4);  // Mode 2 parity is taken over a zero header
  // P codewords run down the 86 columns, 24 bytes each 86 apart, then their two P bytes from 2064
  // and 2150.
  for (int c = 0; c < 86; ++c) {
    std::vector<std::uint8_t> v;
    for (int row = 0; row < 24; ++row) v.push_back(r[c + 86 * row]);
    v.push_back(r[2064 + c]);
    v.push_back(r[2150 + c]);
    if (!codewordHolds(v)) return "P codeword " + std::to_string(c) + " fails";
  }
  for (int d = 0; d < 52; ++d) {
    std::vector<std::uint8_t> v;
    // Q codewords run along diagonals of 16-bit words over 1118 words, P bytes included; d >> 1
    // picks the diagonal and d & 1 the byte of the word, so d = 3, j = 0 reads byte 87.
    for (int j = 0; j < 43; ++j) v.push_back(r[2 * ((44 * j + 43 * (d >> 1)) % 1118) + (d & 1)]);
    v.push_back(r[2236 + d]);
    v.push_back(r[2288 + d]);
    if (!codewordHolds(v)) return "Q codeword " + std::to_string(d) + " fails";
  }
  return {};
}

std::uint32_t storedLe32(const std::uint8_t* p) {
  // The cast keeps the top shift unsigned.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Two decimal digits per byte: 42 becomes 0x42.
std::uint8_t bcd(std::uint32_t n) { return static_cast<std::uint8_t>((n / 10) << 4 | n % 10); }

}  // namespace

std::uint32_t bitwiseEdc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1) ? 0xD8018001u : 0u);
  }
  return crc;
}

std::string checkHeader(const std::uint8_t* s, std::uint32_t lba) {
  static const std::uint8_t sync[12] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0};
  if (std::memcmp(s, sync, 12) != 0) return "bad sync";
  // Addresses start 150 sectors in: LBA 0 gives minute 0, second 2, frame 0.
  const std::uint32_t a = lba + 150;
  if (s[12] != bcd(a / 4500) || s[13] != bcd(a / 75 % 60) || s[14] != bcd(a % 75)) return "bad address";
  if (s[15] != 2) return "not mode 2";
  return {};
}

std::string checkSector(const std::uint8_t* s, std::uint32_t lba) {
  if (std::string header = checkHeader(s, lba); !header.empty()) return header;
  if (std::memcmp(s + 16, s + 20, 4) != 0) return "subheader copies differ";
  // Submode bit 0x20 marks Form 2, whose EDC covers the subheader and 2324 data bytes and may be
  // zero.
  if (s[18] & 0x20) {
    const std::uint32_t stored = storedLe32(s + 2348);
    return stored == 0 || stored == bitwiseEdc(s + 16, 2332) ? std::string() : "bad Form 2 EDC";
  }
  if (storedLe32(s + 2072) != bitwiseEdc(s + 16, 2056)) return "bad Form 1 EDC";
  return checkParity(s);
}

}  // namespace cdtool::testing
