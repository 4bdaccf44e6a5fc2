// Raw 2352-byte CD-ROM sectors of a Mode 2 (CD-XA) data track.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace cdtool {

constexpr std::size_t kRawSectorSize = 2352;
constexpr std::size_t kForm1DataSize = 2048;
constexpr std::size_t kForm2DataSize = 2324;
constexpr std::size_t kFormlessDataSize = 2336;

using RawSector = std::array<std::uint8_t, kRawSectorSize>;

// CD-XA subheader submode bits.
namespace submode {
constexpr std::uint8_t kEndOfRecord = 0x01;
constexpr std::uint8_t kData = 0x08;
constexpr std::uint8_t kForm2 = 0x20;
constexpr std::uint8_t kEndOfFile = 0x80;
}  // namespace submode

struct Subheader {
  std::uint8_t file = 0;
  std::uint8_t channel = 0;
  std::uint8_t submode = submode::kData;
  std::uint8_t coding = 0;
};

// Writes sync and the BCD address of logical block `lba` (the track starts at 00:02:00), mode 2.
void writeSyncAndHeader(std::uint8_t* sector, std::uint32_t lba);

// Form 1: subheader twice, 2048 data bytes (`data` may be shorter; the rest is zero), EDC, P and Q.
void encodeForm1(std::uint8_t* sector, std::uint32_t lba, Subheader sub, std::span<const std::uint8_t> data);

// Form 2: subheader twice, 2324 data bytes, EDC; no ECC.
void encodeForm2(std::uint8_t* sector, std::uint32_t lba, Subheader sub, std::span<const std::uint8_t> data);

// Formless Mode 2: 2336 user bytes straight after the header; no EDC, no ECC.
void encodeFormless(std::uint8_t* sector, std::uint32_t lba, std::span<const std::uint8_t> data);

}  // namespace cdtool
