// Independent check of raw Mode 2 sectors, written from the definitions rather than from the
// encoder: a bit-by-bit EDC and the two parity checks of every P and Q codeword.
#pragma once

#include <cstdint>
#include <string>

namespace cdtool::testing {

std::uint32_t bitwiseEdc(const std::uint8_t* data, std::size_t size);

// Empty when the sector starts with the sync and the Mode 2 header of logical block `lba`.
std::string checkHeader(const std::uint8_t* sector, std::uint32_t lba);

// Empty when the sector is a sound CD-XA Mode 2 sector of logical block `lba`, else what is wrong:
// Form 1 needs its EDC and every P and Q codeword, Form 2 its EDC (or none). Formless sectors,
// which carry no subheader, are not for this check.
std::string checkSector(const std::uint8_t* sector, std::uint32_t lba);

}  // namespace cdtool::testing
