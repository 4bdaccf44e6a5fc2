// Sector encoding against known vectors and against the independent checker.
#include "edc_ecc.h"
#include "sector.h"
#include "sector_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace cdtool {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies n bytes from `at` so a region can be compared with EXPECT_EQ.
Bytes slice(const RawSector& s, std::size_t at, std::size_t n) { return Bytes(s.begin() + at, s.begin() + at + n); }

TEST(Edc, MatchesTheCdRomCheckValue) {
  const char* text = "123456789";
  // The fast edc and the bitwise reference must both give the known value, not merely agree with
  // each other.
  EXPECT_EQ(edc(reinterpret_cast<const std::uint8_t*>(text), 9), 0x6EC2EDC4u);
  EXPECT_EQ(testing::bitwiseEdc(reinterpret_cast<const std::uint8_t*>(text), 9), 0x6EC2EDC4u);
}

TEST(Edc, AgreesWithTheBitwiseDefinitionForAnyLengthAndStart) {
  // A fixed seed makes the data the same on every run.
  std::mt19937 random(3);
  Bytes data(2400);
  for (auto& b : data) b = static_cast<std::uint8_t>(random());
  for (std::size_t size : {0u, 1u, 15u, 63u, 64u, 65u, 127u, 200u, 2056u, 2332u, 2400u}) {
    // Offset 3 starts the data away from any word alignment.
    for (std::size_t offset : {0u, 3u}) {
      const std::uint8_t* p = data.data() + offset;
      // Clamped so the read stays inside data: offset 3 with size 2400 reads 2397 bytes.
      const std::size_t n = std::min(size, data.size() - offset);
      EXPECT_EQ(edc(p, n), testing::bitwiseEdc(p, n)) << n;
      // A running EDC carries on where the first part stopped.
      EXPECT_EQ(edc(p + n / 2, n - n / 2, edc(p, n / 2)), testing::bitwiseEdc(p, n)) << n;
    }
  }
}

TEST(SectorEncoding, ZeroForm1SectorAtBlockZero) {
  RawSector s;
  encodeForm1(s.data(), 0, {0, 0, 0x08, 0}, {});
  // Header bytes are block + 150 in BCD followed by the mode: block 0 gives 00 02 00 and mode 2.
  EXPECT_EQ(slice(s, 12, 4), (Bytes{0x00, 0x02, 0x00, 0x02}));
  EXPECT_EQ(slice(s, 2072, 4), (Bytes{0x0B, 0x88, 0x81, 0x94}));
  EXPECT_EQ(slice(s, 2076, 8), (Bytes{0, 0, 0, 0, 0, 0, 0xFB, 0}));
  EXPECT_EQ(slice(s, 2344, 8), (Bytes{0x94, 0, 0xA1, 0, 0, 0, 0, 0}));
}

TEST(SectorEncoding, CountingForm1SectorAtBlockSixteen) {
  Bytes data(2048);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
  RawSector s;
  encodeForm1(s.data(), 16, {0, 0, 0x89, 0}, data);
  // Block 16 is address 166, which is second 2 and frame 16, hence 0x16.
  EXPECT_EQ(slice(s, 12, 4), (Bytes{0x00, 0x02, 0x16, 0x02}));
  EXPECT_EQ(slice(s, 2072, 4), (Bytes{0x49, 0xDD, 0x49, 0xA5}));
  EXPECT_EQ(slice(s, 2076, 4), (Bytes{0x59, 0xFF, 0x7F, 0xD9}));
  EXPECT_EQ(slice(s, 2162, 4), (Bytes{0xBD, 0x1A, 0x69, 0xCE}));
  EXPECT_EQ(slice(s, 2248, 4), (Bytes{0x13, 0xFD, 0x68, 0xAA}));
  EXPECT_EQ(slice(s, 2300, 4), (Bytes{0x73, 0x9D, 0xCB, 0x08}));
}

TEST(SectorEncoding, Form2AndAddressesBeyondOneMinute) {
  RawSector s;
  encodeForm2(s.data(), 150, {0, 0, 0, 0}, {});
  // Block 150 is address 300, which is second 4 and frame 0.
  EXPECT_EQ(slice(s, 12, 4), (Bytes{0x00, 0x04, 0x00, 0x02}));
  // The Form 2 bit must be set in the first submode byte.
  EXPECT_EQ(s[18] & 0x20, 0x20);
  std::uint32_t stored;
  // The stored EDC at 2348 to 2351 is read in host byte order.
  std::memcpy(&stored, s.data() + 2348, 4);
  EXPECT_EQ(stored, 0xBEB0133Fu);
  // An empty string from checkSector means it found no fault.
  EXPECT_EQ(testing::checkSector(s.data(), 150), "");
}

TEST(SectorEncoding, RandomForm1SectorsPassTheIndependentCheck) {
  std::mt19937 random(7);
  // 4499 lands at 01:01:74 and 333000 at 74:02:00, so minute and second carries are covered.
  for (std::uint32_t lba : {0u, 74u, 4499u, 333000u}) {
    Bytes data(1 + random() % 2048);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    RawSector s;
    encodeForm1(s.data(), lba, {1, 2, 0x08, 0}, data);
    EXPECT_EQ(testing::checkSector(s.data(), lba), "") << lba;
    // Flipping one bit of the payload after encoding leaves the stored EDC and ECC stale.
    s[100] ^= 1;
    EXPECT_NE(testing::checkSector(s.data(), lba), "") << "corruption must be seen";
  }
}

}  // namespace
}  // namespace cdtool
