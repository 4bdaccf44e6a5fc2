/*
 * Checks the layout that CARRIED_FILE and CARRIED_DATA give to embedded bytes. The start is
 * aligned to 128. For a file, the bytes are zero-padded (5 to 8, while 8 stays 8), followed by a
 * zero word and then a length word, which the matching _size symbol points at.
 */
#include <sdk/carried.h>

#include <gtest/gtest.h>

#include <cstring>

CARRIED_FILE(five_bytes);
CARRIED_FILE(eight_bytes);
CARRIED_DATA(raw_bytes);

namespace {

// Reads four bytes little-endian; the top byte is widened to uint32_t first, so a shift by 24
// cannot reach int's sign bit.
uint32_t wordAt(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

struct Layout {
  const unsigned char* start;
  const uint32_t* sizeWord;
  const char* content;
  uint32_t length;
  uint32_t padded;
};

TEST(CarriedFile, BytesPaddingZeroWordAndLengthWord) {
  const Layout cases[] = {
      {five_bytes, &five_bytes_size, "HELLO", 5, 8},
      {eight_bytes, &eight_bytes_size, "ABCDEFGH", 8, 8},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(c.start) % 128);
    EXPECT_EQ(0, std::memcmp(c.start, c.content, c.length));
    for (uint32_t i = c.length; i < c.padded; ++i) EXPECT_EQ(0, c.start[i]);
    EXPECT_EQ(0u, wordAt(c.start + c.padded));
    EXPECT_EQ(c.length, wordAt(c.start + c.padded + 4));
    EXPECT_EQ(reinterpret_cast<const unsigned char*>(c.sizeWord), c.start + c.padded + 4);
    EXPECT_EQ(c.length, *c.sizeWord);
  }
}

TEST(CarriedData, BytesAtAlignedPlace) {
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(raw_bytes) % 128);
  EXPECT_EQ(0, std::memcmp(raw_bytes, "HELLO", 5));
}

}  // namespace
