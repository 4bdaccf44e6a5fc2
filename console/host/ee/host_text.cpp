/*
 * Copies text one UTF-8 character at a time, showing a control or stray one as "?", and stops
 * before the first character that would pass limit bytes.
 */
#include "ee/host_text.h"

#include "code_page/code_page.h"

std::string shownHostText(std::string_view text, size_t limit) {
  std::string shown;
  while (!text.empty()) {
    const std::string_view character = corvane::utf8_prefix(text, 1);
    const bool control = corvane::is_control_or_stray(character);
    if (shown.size() + (control ? 1 : character.size()) > limit) break;
    shown += control ? std::string_view("?") : character;
    text.remove_prefix(character.size());
  }
  return shown;
}
