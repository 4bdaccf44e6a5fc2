// Error detection (EDC) and correction (ECC, the RSPC P and Q parity) of raw CD-ROM sectors.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cdtool {

// CD-ROM EDC: a reflected CRC-32 with polynomial 0xD8018001, start 0, no final XOR.
std::uint32_t edc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

// Writes the P parity (172 bytes at sector offset 2076) and then the Q parity (104 bytes at
// offset 2248) of a 2352-byte sector, computed over bytes 12 onwards as they stand.
void writeEcc(std::uint8_t* sector);

}  // namespace cdtool
