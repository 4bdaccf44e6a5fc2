/*
 * Splits console paths for the file server and renders paths and host text for messages through
 * the code-page helpers; only disc devices have a version stripped from their last component.
 */
#include "storage/device_path.h"

#include <cctype>

#include "code_page/code_page.h"

namespace {

void stripVersionSuffix(std::string& name) {
  const size_t semicolon = name.rfind(';');
  // Only a ';' followed by one or more characters, all digits, goes: "A.ELF;1" becomes "A.ELF",
  // while "A;" and "A;1B" stay.
  if (semicolon == std::string::npos || semicolon + 1 == name.size()) return;
  for (size_t i = semicolon + 1; i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return;
  name.erase(semicolon);
}

}  // namespace

std::string shownDevicePath(std::string_view path) { return corvane::shown_text(corvane::from_code_page(path)); }

std::string shownHostText(std::string_view text) { return corvane::shown_text(text); }

std::optional<DevicePath> splitDevicePath(std::string_view path) {
  const size_t colon = path.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  DevicePath result{std::string(path.substr(0, colon)), {}};
  std::string_view rest = path.substr(colon + 1);
  while (!rest.empty()) {
    const size_t separator = rest.find_first_of("/\\");
    const std::string_view part = rest.substr(0, separator);
    // After the last part rest is empty and the loop ends; "a//b" gives an empty part, skipped
    // below.
    rest = separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    result.components.emplace_back(part);
  }
  const bool disc = result.device == "cdrom0" || result.device == "cdfs";
  if (disc && !result.components.empty()) stripVersionSuffix(result.components.back());
  return result;
}
