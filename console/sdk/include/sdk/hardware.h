// Direct access to the machine: hardware registers and ROM bytes by physical
// address, and main memory for code that copies an executable into place.
#pragma once

#include <cstddef>
#include <cstdint>

// The Graphics Synthesizer's CSR register (64 bits) and its vertical-sync event
// flag, which the hardware sets at each vertical blank and a write of 1 clears.
inline constexpr uint32_t GS_CSR_ADDRESS = 0x12001000;
inline constexpr uint64_t GS_CSR_VSINT = 0x8;

// The console ROM's region byte ('E' on a European console).
inline constexpr uint32_t ROM_REGION_BYTE_ADDRESS = 0x1FC7FF52;

uint64_t hwRead64(uint32_t address);
void hwWrite64(uint32_t address, uint64_t value);
uint8_t hwRead8(uint32_t address);

// Main memory at a physical address: the bytes [address, address + size) for the
// caller to read or write, or nullptr when that range is not all main memory.
void* mainMemory(uint32_t address, uint32_t size);
