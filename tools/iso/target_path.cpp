#include "target_path.h"

#include <algorithm>

namespace iso {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool stays_inside(std::string_view name) {
    if (name.empty() || name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const auto end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(), is_separator);
        const auto part = name.substr(start, static_cast<std::size_t>(end - name.begin()) - start);
        if (part.empty() || part == "..") return false;
        if (end == name.end()) return true;
        start = static_cast<std::size_t>(end - name.begin()) + 1;
    }
}

std::optional<std::string> target_path(const char* dest_path, const char* dest_name) {
    if (dest_name == nullptr) return std::nullopt;
    std::string path;
    if (dest_path != nullptr && *dest_path != '\0') {
        if (!stays_inside(dest_name)) return std::nullopt;
        path = dest_path;
        if (!is_separator(path.back())) path += '/';
    }
    path += dest_name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace iso
