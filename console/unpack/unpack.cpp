// The unpacker that a packed program image starts with. It carries the program image
// packed by pack_program (its length and the CRC-32 of its bytes, each a 32-bit
// little-endian word, then the image compressed with UCL NRV2E), unpacks it into main
// memory at the load address, checks it against its length and CRC-32 and hands over
// to it there, as a self-unpacking console executable jumps to the program it unpacked.
// A program that does not unpack whole and unchanged is never handed over to: the
// unpacker says so on the debug output and hands over to address 0, which holds no
// program, and the console ends the run with a fault.
#include <sdk/carried.h>
#include <sdk/hardware.h>
#include <sdk/kernel.h>

#include <ucl/ucl.h>

#include <cstdint>
#include <cstdio>

CARRIED_FILE(packedProgram);

namespace {

// Where the program goes: above the program starter's memory, where the programs it
// starts are loaded.
constexpr uint32_t kLoadAddress = 0x100000;
constexpr uint32_t kWordSize = 4;
constexpr uint32_t kHeaderSize = 2 * kWordSize;  // the length and the CRC-32

uint32_t wordAt(const unsigned char* bytes) {
  uint32_t word = 0;
  for (uint32_t i = 0; i < kWordSize; ++i) word |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return word;
}

// The unpacked program's place in main memory when it unpacked whole and unchanged, or
// nullptr.
unsigned char* unpack() {
  if (packedProgram_size < kHeaderSize) return nullptr;
  const uint32_t length = wordAt(packedProgram);
  auto* program = static_cast<unsigned char*>(mainMemory(kLoadAddress, length));
  if (program == nullptr) return nullptr;
  ucl_uint unpacked = length;
  const int result = ucl_nrv2e_decompress_safe_8(packedProgram + kHeaderSize, packedProgram_size - kHeaderSize,
                                                 program, &unpacked, nullptr);
  if (result != UCL_E_OK || unpacked != length) return nullptr;
  return ucl_crc32(0, program, length) == wordAt(packedProgram + kWordSize) ? program : nullptr;
}

}  // namespace

int unpackProgram() {
  void* entry = unpack() != nullptr ? reinterpret_cast<void*>(uintptr_t{kLoadAddress}) : nullptr;
  if (entry == nullptr) std::puts("unpack: the packed program is damaged");
  FlushCache(kWritebackDataCache);
  FlushCache(kInvalidateInstructionCache);
  ExecPS2(entry, nullptr, 0, nullptr);
  return -1;
}
