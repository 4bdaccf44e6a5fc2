#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text.h"
#include "code_page/code_page.h"

namespace corvane {

// A text field of exactly N characters (UTF-8 in memory, one byte each on disk).
// A field that was never stored holds N NUL characters; storing a value cuts it to N
// characters and pads it with blanks.
template <std::size_t N>
class FixedText {
 public:
  static constexpr std::size_t kLength = N;

  FixedText() : chars_(N, '\0') {}

  void store(std::string_view value) {
    chars_.assign(utf8_prefix(value, N));
    chars_.append(N - utf8_length(chars_), ' ');
  }
  // Takes a field's full contents as they are, as a record read from disk holds them, into
  // the field's own storage. The caller hands exactly N characters.
  void assign_raw(std::string_view chars) { chars_.assign(chars); }

  // The full value, padding included.
  const std::string& padded() const { return chars_; }
  // The value without its trailing blanks.
  std::string trimmed() const { return std::string(trim_trailing_blanks(chars_)); }

  bool operator==(const FixedText&) const = default;

 private:
  std::string chars_;
};

}  // namespace corvane
