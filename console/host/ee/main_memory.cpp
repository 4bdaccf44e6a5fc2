/*
 * Gives bounds-checked access into the zero-filled main memory buffer and searches spans of that
 * buffer for text.
 */
#include "ee/main_memory.h"

#include <algorithm>

uint8_t* MainMemory::at(uint32_t address, uint32_t size) {
  // Testing address first keeps kSize - address from wrapping below zero.
  if (address > kSize || size > kSize - address) return nullptr;
  return bytes_.data() + address;
}

bool MainMemory::holds(std::string_view text, uint32_t from, uint32_t to) const {
  to = std::min(to, kSize);
  if (from >= to) return false;
  auto first = bytes_.begin() + from;
  auto last = bytes_.begin() + to;
  return std::search(first, last, text.begin(), text.end()) != last;
}
