// The unpacker that a packed program image starts with. It carries the program image
// packed by pack_program (its length as a 32-bit little-endian word, then the image
// compressed with UCL NRV2E), unpacks it into main memory at the load address and hands
// over to it there, as a self-unpacking console executable jumps to the program it
// unpacked. It returns only when the carried program does not unpack.
#include <sdk/carried.h>
#include <sdk/hardware.h>
#include <sdk/kernel.h>

#include <ucl/ucl.h>

#include <cstdint>

CARRIED_FILE(packedProgram);

namespace {

// Where the program goes: above the program starter's memory, where the programs it
// starts are loaded.
constexpr uint32_t kLoadAddress = 0x100000;
constexpr uint32_t kLengthWordSize = 4;

}  // namespace

int unpackProgram() {
  if (packedProgram_size < kLengthWordSize) return -1;
  uint32_t length = 0;
  for (uint32_t i = 0; i < kLengthWordSize; ++i) length |= static_cast<uint32_t>(packedProgram[i]) << (8 * i);
  auto* program = static_cast<unsigned char*>(mainMemory(kLoadAddress, length));
  if (program == nullptr) return -1;
  ucl_uint unpacked = length;
  const int result = ucl_nrv2e_decompress_safe_8(packedProgram + kLengthWordSize, packedProgram_size - kLengthWordSize,
                                                 program, &unpacked, nullptr);
  if (result != UCL_E_OK || unpacked != length) return -1;
  FlushCache(kWritebackDataCache);
  FlushCache(kInvalidateInstructionCache);
  ExecPS2(reinterpret_cast<void*>(uintptr_t{kLoadAddress}), nullptr, 0, nullptr);
  return -1;
}
