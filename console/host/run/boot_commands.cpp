#include "run/boot_commands.h"

#include <sdk/fileio.h>

#include <cctype>

std::string bootPathFromSystemCnf(const std::string& text) {
  size_t at = 0;
  while ((at = text.find("BOOT2", at)) != std::string::npos) {
    size_t value = text.find_first_not_of(" \t", at + 5);
    at += 5;
    if (value == std::string::npos || text[value] != '=') continue;
    value = text.find_first_not_of(" \t", value + 1);
    if (value == std::string::npos) return {};
    const size_t end = text.find_first_of("\r\n", value);
    std::string path = text.substr(value, end == std::string::npos ? std::string::npos : end - value);
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
    return path;
  }
  return {};
}

bool readConsoleFile(Console& console, const std::string& path, std::vector<unsigned char>& bytes) {
  const int handle = console.files.open(path, FIO_RDONLY);
  if (handle < 0) return false;
  const int size = console.files.seek(handle, 0, FIO_SEEK_END);
  console.files.seek(handle, 0, FIO_SEEK_SET);
  bytes.resize(size > 0 ? static_cast<size_t>(size) : 0);
  const int got = bytes.empty() ? 0 : console.files.read(handle, bytes.data(), size);
  console.files.close(handle);
  return got == size && size >= 0;
}
