#include "ee/host_text.h"

#include "code_page/code_page.h"

namespace {

// Whether one character of UTF-8 text, or one byte of it that starts no valid character,
// is shown as "?".
bool shownAsQuestionMark(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead >= 0x80 || corvane::is_control_in_code_page(lead);
  return character.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

}  // namespace

std::string shownHostText(std::string_view text, size_t limit) {
  std::string shown;
  while (!text.empty()) {
    const std::string_view character = corvane::utf8_prefix(text, 1);
    const bool control = shownAsQuestionMark(character);
    if (shown.size() + (control ? 1 : character.size()) > limit) break;
    shown += control ? std::string_view("?") : character;
    text.remove_prefix(character.size());
  }
  return shown;
}
