// Host text as the console's messages show it: valid UTF-8 characters kept, control
// characters and bytes that are not UTF-8 as "?", cut whole characters at the limit.
#include <gtest/gtest.h>

#include <string>

#include "ee/host_text.h"

namespace {

using namespace std::string_literals;

TEST(HostText, ShowsControlCharactersAndBytesThatAreNotUtf8AsQuestionMarks) {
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
      {"bytes that start nothing", "\xa0\xc3\xff\xfe", 200, "????"},
      {"overlong and surrogate forms", "\xc0\x80\xed\xa0\x80", 200, "?????"},
      {"a character cut short at the end", "ok\xe2\x82", 200, "ok??"},
      {"cut at the limit", "abcdef", 4, "abcd"},
      {"cut before a character that would not fit", "abc\xc3\xa9", 4, "abc"},
      {"a question mark fits where its character would not", "abc\xc2\x9b", 4, "abc?"},
      {"nothing", "", 200, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, shownHostText(c.text, c.limit)) << c.what;
}

}  // namespace
