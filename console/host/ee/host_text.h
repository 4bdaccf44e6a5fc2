// Text the host gives the console in UTF-8, such as the system loader's message, as the
// console's messages show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text's characters in at most limit bytes, cut before a character that would not fit,
// with control characters shown as "?" as in the console's shown paths, so that no text can
// steer the terminal: bytes below 0x20, 0x7F, the controls U+0080 to U+009F, and every byte
// that is not part of a valid UTF-8 character (the raw bytes 0x80 to 0x9F among them).
std::string shownHostText(std::string_view text, size_t limit);

// How much of what the system loader says about an image goes into a refusal's reason.
constexpr size_t kLoaderMessageLimit = 200;
