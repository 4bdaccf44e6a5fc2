// The Emotion Engine's 32 MB of main memory, addressed physically.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class MainMemory {
 public:
  static constexpr uint32_t kSize = 32u * 1024 * 1024;

  MainMemory() : bytes_(kSize, 0) {}

  // The bytes [address, address + size), or nullptr when they are not all main memory.
  uint8_t* at(uint32_t address, uint32_t size);
  // Whether the bytes [from, to) hold text.
  bool holds(std::string_view text, uint32_t from, uint32_t to) const;

 private:
  std::vector<uint8_t> bytes_;
};
