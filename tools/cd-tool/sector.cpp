/*
 * Builds raw 2352-byte Mode 2 sectors in buffers the caller supplies. Each encoder writes the sync
 * pattern and BCD address header, then the subheader copies, the zero-padded user data and, for
 * Form 1 and Form 2, the EDC. Form 1 writes its header last because its parity is computed over a
 * zeroed header. Form 2 and formless sectors have no parity, so their header goes in first.
 */
#include "sector.h"

#include "edc_ecc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace cdtool {
namespace {

constexpr std::uint8_t kSync[12] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

// Packs two decimal digits into one byte, so 59 becomes 0x59.
std::uint8_t bcd(std::uint32_t n) { return static_cast<std::uint8_t>((n / 10) << 4 | n % 10); }

void putLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void writeSubheaders(std::uint8_t* sector, Subheader sub) {
  const std::uint8_t bytes[4] = {sub.file, sub.channel, sub.submode, sub.coding};
  std::memcpy(sector + 16, bytes, 4);
  std::memcpy(sector + 20, bytes, 4);
}

// Throws std::length_error before copying anything when the data exceeds room; shorter data is
// zero-filled up to room.
void copyPadded(std::uint8_t* dest, std::size_t room, std::span<const std::uint8_t> data) {
  if (data.size() > room) throw std::length_error("sector data too long");
  std::copy(data.begin(), data.end(), dest);
  std::fill(dest + data.size(), dest + room, 0);
}

}  // namespace

void writeSyncAndHeader(std::uint8_t* sector, std::uint32_t lba) {
  // The offset of 150 makes block 0 address 00:02:00. Block 4350 gives 4500, which is 01:00:00.
  const std::uint32_t a = lba + 150;
  std::memcpy(sector, kSync, sizeof kSync);
  sector[12] = bcd(a / 4500);
  sector[13] = bcd(a / 75 % 60);
  sector[14] = bcd(a % 75);
  sector[15] = 2;
}

void encodeForm1(std::uint8_t* sector, std::uint32_t lba, Subheader sub, std::span<const std::uint8_t> data) {
  sub.submode &= static_cast<std::uint8_t>(~submode::kForm2);
  writeSubheaders(sector, sub);
  copyPadded(sector + 24, kForm1DataSize, data);
  // The EDC covers both subheader copies and the data, 8 + 2048 = 2056 bytes, and is stored least
  // significant byte first right after them.
  putLe32(sector + 2072, edc(sector + 16, 2056));
  // The parity of a Mode 2 sector is computed with the header taken as zero.
  std::memset(sector + 12, 0, 4);
  writeEcc(sector);
  writeSyncAndHeader(sector, lba);
}

void encodeForm2(std::uint8_t* sector, std::uint32_t lba, Subheader sub, std::span<const std::uint8_t> data) {
  sub.submode |= submode::kForm2;
  writeSyncAndHeader(sector, lba);
  writeSubheaders(sector, sub);
  copyPadded(sector + 24, kForm2DataSize, data);
  putLe32(sector + 2348, edc(sector + 16, 2332));
}

void encodeFormless(std::uint8_t* sector, std::uint32_t lba, std::span<const std::uint8_t> data) {
  writeSyncAndHeader(sector, lba);
  copyPadded(sector + 16, kFormlessDataSize, data);
}

}  // namespace cdtool
