/*
 * Checks the conversion between UTF-8 and the one-byte code page in both directions, and the UTF-8
 * helpers that count and cut text by character rather than by byte.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CodePage, EncodesOneBytePerCharacter) {
  EXPECT_EQ(to_code_page("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 \x80");
  // A character the code page cannot hold becomes a single "?" however many UTF-8 bytes it took.
  EXPECT_EQ(to_code_page("\xE6\x97\xA5!"), "?!");        // not in the code page
  EXPECT_EQ(to_code_page("a\xFF" "b"), "a?b");          // invalid UTF-8 byte
  // Built with an explicit length of 2, because a plain literal would end at the NUL; the NUL has
  // to pass through unchanged.
  EXPECT_EQ(to_code_page(std::string("\0x", 2)), std::string("\0x", 2));
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // All 256 byte values, decoded and encoded again, have to come back identical, so no byte is
  // lost or merged with another.
  EXPECT_EQ(to_code_page(from_code_page(all)), all);
  EXPECT_EQ(from_code_page("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");
}

TEST(CodePage, DecodesACharacterAtAnyPlaceInABlankField) {
  for (std::size_t at = 0; at < 20; ++at) {
    std::string field(20, ' ');
    field[at] = '\xE9';
    // With at = 3, the field decodes to 3 spaces, two UTF-8 bytes and 16 spaces: 21 bytes, as one
    // input byte becomes two.
    const std::string expected = std::string(at, ' ') + "\xC3\xA9" + std::string(19 - at, ' ');
    EXPECT_EQ(from_code_page(field), expected) << "at " << at;
  }
}

TEST(Utf8, CountsAndCutsByCharacter) {
  const std::string text = "\xC3\xA9t\xE2\x82\xAC!";  // 4 characters, 7 bytes
  EXPECT_EQ(utf8_length(text), 4u);
  EXPECT_EQ(utf8_prefix(text, 3), "\xC3\xA9t\xE2\x82\xAC");
  EXPECT_EQ(utf8_prefix(text, 10), text);
  // A sequence cut short still counts as one character, so the length never drops below the number
  // of lead bytes.
  EXPECT_EQ(utf8_length("\xC3"), 1u);  // truncated sequence
}

}  // namespace
}  // namespace corvane
