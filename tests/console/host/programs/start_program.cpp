/*
 * Copies each loadable segment of the carried starter, a 32-bit ELF image, into main memory and
 * zeroes the rest of its memory size. It then hands control to the starter's entry with the path
 * as both arguments.
 */
#include "start_program.h"

#include <sdk/hardware.h>
#include <sdk/kernel.h>

#include <carried_assets.h>

#include <cstdint>
#include <cstring>

void startThroughStarter(const char* path) {
  uint32_t entry, programHeaders;
  uint16_t count;
  std::memcpy(&entry, starterElf + 24, 4);
  std::memcpy(&programHeaders, starterElf + 28, 4);
  std::memcpy(&count, starterElf + 44, 2);
  for (uint16_t i = 0; i < count; ++i) {
    uint32_t header[8];
    std::memcpy(header, starterElf + programHeaders + 32u * i, sizeof header);
    // Type 1 marks a loadable segment; words 1, 2, 4 and 5 are its file offset, address, file size
    // and memory size.
    if (header[0] != 1) continue;
    auto* memory = static_cast<unsigned char*>(mainMemory(header[2], header[5]));
    if (memory == nullptr) return;
    std::memcpy(memory, starterElf + header[1], header[4]);
    std::memset(memory + header[4], 0, header[5] - header[4]);
  }
  char* argv[] = {const_cast<char*>(path), const_cast<char*>(path)};
  ExecPS2(reinterpret_cast<void*>(static_cast<uintptr_t>(entry)), nullptr, 2, argv);
}
