/*
 * Tests the code-page helpers: converting UTF-8 to one byte per character and back, the exact-name
 * check code_page_name, case mapping within the code page, counting and cutting UTF-8 by
 * character, and shown_text and holds_control_character, which keep control characters and broken
 * bytes out of messages. to_code_page puts ? where it cannot encode, while code_page_name gives
 * nullopt instead, so it fits where a name must map exactly or not at all.
 */
#include "code_page/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

using namespace std::string_literals;

TEST(CodePage, EncodesOneBytePerCharacter) {
  EXPECT_EQ(to_code_page("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 \x80");
  EXPECT_EQ(to_code_page("\xE6\x97\xA5!"), "?!");        // not in the code page
  EXPECT_EQ(to_code_page("a\xFF" "b"), "a?b");          // invalid UTF-8 byte
  // A NUL byte passes through, so lengths never come from C strings.
  EXPECT_EQ(to_code_page(std::string("\0x", 2)), std::string("\0x", 2));
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // All 256 bytes decode and encode back unchanged, so the mapping covers every byte, even those
  // without an assigned character.
  EXPECT_EQ(to_code_page(from_code_page(all)), all);
  EXPECT_EQ(from_code_page("\x80\x9F"), "\xE2\x82\xAC\xC5\xB8");
}

TEST(CodePage, DecodesACharacterAtAnyPlaceInABlankField) {
  // The decoded character takes two bytes, so the tail is 19 - at spaces: at 0 the field starts
  // with it, at 19 it ends with it.
  for (std::size_t at = 0; at < 20; ++at) {
    std::string field(20, ' ');
    field[at] = '\xE9';
    const std::string expected = std::string(at, ' ') + "\xC3\xA9" + std::string(19 - at, ' ');
    EXPECT_EQ(from_code_page(field), expected) << "at " << at;
  }
}

TEST(CodePageName, IsTheNameOfAHostNameThatHasOne) {
  EXPECT_EQ(code_page_name("GAME.ELF"), "GAME.ELF");
  EXPECT_EQ(code_page_name("\xC3\x84PP"), "\xC4PP");                 // Ä
  EXPECT_EQ(code_page_name("\xE2\x82\xAC\xC2\x81"), "\x80\x81");  // euro sign, unassigned 0x81
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  // From byte 1 upward, every byte decoded and then checked comes back as the same byte; byte 0 is
  // left out.
  EXPECT_EQ(code_page_name(from_code_page(all)), all);
}

TEST(CodePageName, IsNothingForAHostNameWithoutOne) {
  // Each of these gives nullopt, where to_code_page would have written a ? instead.
  for (const char* host : {"\xE6\x97\xA5",   // a character outside the code page
                           "\xC2\x80",        // U+0080: byte 0x80 is the euro sign
                           "a\xC4" "b",        // a code-page byte, not UTF-8
                           "\xC3",             // a cut sequence
                           "\xC0\xAE",        // an overlong "."
                           "\xED\xA0\x80"})  // a surrogate
    EXPECT_EQ(code_page_name(host), std::nullopt) << host;
}

TEST(CodePageCase, TurnsLettersOfTheWholeCodePage) {
  struct Pair {
    unsigned char lower, upper;
  };
  // The pairs include letters above 0x7F, so case mapping works over the whole code page and not
  // only ASCII.
  for (const Pair p : {Pair{'a', 'A'}, Pair{0xE4, 0xC4}, Pair{0xE9, 0xC9}, Pair{0x9A, 0x8A}, Pair{0x9C, 0x8C},
                       Pair{0x9E, 0x8E}, Pair{0xFF, 0x9F}}) {
    EXPECT_EQ(upper_in_code_page(p.lower), p.upper) << int(p.lower);
    EXPECT_EQ(lower_in_code_page(p.upper), p.lower) << int(p.upper);
  }
  for (const unsigned char same : std::string_view("1_\xDF\xD7\xF7\xB5\x80"))  // no other case
    EXPECT_TRUE(upper_in_code_page(same) == same && lower_in_code_page(same) == same) << int(same);
  EXPECT_TRUE(same_ignoring_case("d\xE4t\xE4.txt", "D\xC4T\xC4.TXT"));
  EXPECT_FALSE(same_ignoring_case("\xD7", "\xF7"));  // multiplication and division signs
  // Strings of different length never match, even when one is a prefix of the other.
  EXPECT_FALSE(same_ignoring_case("AB", "ABC"));
}

TEST(Utf8, CountsAndCutsByCharacter) {
  const std::string text = "\xC3\xA9t\xE2\x82\xAC!";  // 4 characters, 7 bytes
  EXPECT_EQ(utf8_length(text), 4u);
  // Three characters here are six bytes, since the first and third take several bytes each; a
  // count past the end returns the whole text.
  EXPECT_EQ(utf8_prefix(text, 3), "\xC3\xA9t\xE2\x82\xAC");
  EXPECT_EQ(utf8_prefix(text, 10), text);
  // A cut sequence still counts as one character, while first_code_point refuses it.
  EXPECT_EQ(utf8_length("\xC3"), 1u);  // truncated sequence
  EXPECT_EQ(first_code_point(text), U'\u00e9');
  EXPECT_EQ(first_code_point("\xF0\x9F\x8E\xAE"), U'\U0001F3AE');
  EXPECT_EQ(first_code_point(""), std::nullopt);
  EXPECT_EQ(first_code_point("\xC3"), std::nullopt);
}

// Text from outside as messages show it: valid UTF-8 characters kept, control characters and
// bytes that are not UTF-8 as "?", cut whole characters at the limit.
TEST(ShownText, ShowsControlCharactersAndBytesThatAreNotUtf8AsQuestionMarks) {
  const struct {
    const char* what;
    std::string text;
    size_t limit;
    std::string shown;
  } cases[] = {
      {"plain text", "cannot open shared object file", 200, "cannot open shared object file"},
      {"escape, tab, return, zero byte", "\x1b[2J\tA\rB\0C"s, 200, "?[2J?A?B?C"},
      {"delete", "a\x7f" "b", 200, "a?b"},
      {"raw C1 controls", "\x80\x85\x9b\x9f", 200, "????"},
      {"C1 controls in UTF-8", "x\xc2\x80\xc2\x9b" "31m\xc2\x9f", 200, "x??31m?"},
      {"characters beyond the controls", "\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae", 200,
       "\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xae"},
      {"zero-width space and joiners, direction marks", "a\u200b\u200c\u200d\u200e\u200f" "b", 200, "a?????b"},
      {"embeddings and overrides", "\u202a\u202b\u202c\u202d\u202e" "txt.exe", 200, "?????txt.exe"},
      {"word joiner to isolates", "\u2060\u2064\u2065\u2066\u2069", 200, "?????"},
      {"byte-order mark past the start", "frame\ufeff" "1", 200, "frame?1"},
      {"next to the format characters", "\u200a\u2010\u2029\u202f\u205f\u206a\ufefe\ufeff", 200,
       "\u200a\u2010\u2029\u202f\u205f\u206a\ufefe?"},
      {"bytes that start nothing", "\xa0\xc3\xff\xfe", 200, "????"},
      {"overlong and surrogate forms", "\xc0\x80\xed\xa0\x80", 200, "?????"},
      {"a character cut short at the end", "ok\xe2\x82", 200, "ok??"},
      {"cut at the limit", "abcdef", 4, "abcd"},
      {"cut before a character that would not fit", "abc\xc3\xa9", 4, "abc"},
      {"a question mark fits where its character would not", "abc\xc2\x9b", 4, "abc?"},
      {"nothing", "", 200, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, shown_text(c.text, {.bytes = c.limit})) << c.what;
}

// Control characters, as names never hold them and shown text shows them: C0, DEL and C1.
TEST(ControlCharacter, IsC0DeleteOrC1) {
  const struct {
    std::string text;
    bool control;
  } cases[] = {
      {"plain \xc3\xa9\xe2\x82\xac", false}, {"\x1f", true}, {"a\x7f", true}, {"~", false},
      {"\xc2\x80", true},  {"\xc2\x9f", true},  {"\xc2\xa0", false}, {"\u200b", false},
      {"\0"s, true},        {"\xff", false},  // a byte that starts no character is no control
  };
  // A byte that starts no UTF-8 character is not a control here, though shown_text still shows it
  // as ?.
  for (const auto& c : cases) EXPECT_EQ(holds_control_character(c.text), c.control) << c.text;
}

}  // namespace
}  // namespace corvane
