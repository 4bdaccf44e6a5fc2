/*
 * Path-string helpers. appendRange underlies both append functions and copies into a fixed buffer
 * without overflowing it. isInsideApplicationFolder walks a relative path part by part between '/'
 * or '\' separators.
 */
#include <boot/installed_app.h>
#include <boot/installer.h>

#include <cstring>

namespace {

void appendRange(const char* begin, size_t count, char* destination, size_t size) {
  const size_t used = strnlen(destination, size);
  // A buffer with no terminator within size is left untouched.
  if (used >= size) return;
  // Example: a size of 8 holding "abc" leaves room 4, so appending "defgh" gives "abcdefg".
  const size_t room = size - 1 - used;
  const size_t n = count < room ? count : room;
  std::memcpy(destination + used, begin, n);
  destination[used + n] = 0;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void appendUntil(const char* source, char mark, char* destination, size_t size) {
  const char* found = std::strchr(source, mark);  // the terminator when mark is 0
  appendRange(source, found ? static_cast<size_t>(found - source) : std::strlen(source), destination, size);
}

void appendAfterChar(const char* source, char mark, char* destination, size_t size) {
  const char* found = mark ? std::strchr(source, mark) : nullptr;
  // When mark is absent, is 0 or is the last character, the whole source is appended.
  const char* from = found && found[1] ? found + 1 : source;
  appendRange(from, std::strlen(from), destination, size);
}

void replaceChar(char* text, char from, char to) {
  for (; *text; ++text)
    if (*text == from) *text = to;
}

bool isInsideApplicationFolder(const char* path, const char* folder) {
  int parts = 0;
  while (true) {
    const char* end = path;
    while (*end && !isSeparator(*end)) ++end;
    const size_t length = static_cast<size_t>(end - path);
    char part[256];
    if (length >= sizeof part) return false;
    std::memcpy(part, path, length);
    part[length] = 0;
    if (!isPlainFolderName(part)) return false;
    // The first part must equal folder, and a second part is required. Given each part passes
    // isPlainFolderName, "APPS/x" passes for folder "APPS", but "APPS" alone does not.
    if (parts++ == 0 && std::strcmp(part, folder) != 0) return false;
    if (!*end) return parts >= 2;
    path = end + 1;
  }
}
