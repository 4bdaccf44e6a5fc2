/*
 * Splits image and destination names into parts, checks every part with corvane::is_entry_name,
 * and turns ProcessFile's destination arguments into a TargetPath whose name parts are converted
 * with corvane::from_code_page.
 */
#include "target_path.h"

#include <algorithm>

#include "code_page/code_page.h"
#include "rooted_place/rooted_place.h"

namespace iso {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Empty parts are kept so that stays_inside can reject them: "a\b" gives {"a","b"}, "\a" gives
// {"","a"}, and "a\" gives {"a",""}. Because the loop runs while start <= size, the part after the
// last separator is always included.
std::vector<std::string> parts_of(std::string_view name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(), is_separator);
        parts.emplace_back(name.substr(start, static_cast<std::size_t>(end - name.begin()) - start));
        start = static_cast<std::size_t>(end - name.begin()) + 1;
    }
    return parts;
}

}  // namespace

bool stays_inside(std::string_view name) {
    if (name.empty() || name.find(':') != std::string_view::npos) return false;
    const auto parts = parts_of(name);
    return std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return corvane::is_entry_name(p); });
}

std::optional<TargetPath> target_path(const char* dest_path, const char* dest_name) {
    if (dest_name == nullptr) return std::nullopt;
    if (dest_path != nullptr && *dest_path != '\0') {
        // With a folder, the whole dest_name must stay inside it.
        if (!stays_inside(dest_name)) return std::nullopt;
        std::string folder = dest_path;
        std::replace(folder.begin(), folder.end(), '\\', '/');
        std::vector<std::string> parts = parts_of(dest_name);
        for (std::string& part : parts) part = corvane::from_code_page(part);
        return TargetPath{folder, std::move(parts)};
    }
    std::string whole = dest_name;
    std::replace(whole.begin(), whole.end(), '\\', '/');
    const auto cut = whole.rfind('/');
    // Only the last part is converted; the folder before it stays as the host's bytes.
    const std::string leaf = corvane::from_code_page(cut == std::string::npos ? whole : whole.substr(cut + 1));
    if (!corvane::is_entry_name(leaf)) return std::nullopt;
    if (cut == std::string::npos) return TargetPath{".", {leaf}};
    // "out\x" gives folder "out" and leaf "x"; "\x" has its cut at 0 and gives folder "/".
    return TargetPath{cut == 0 ? "/" : whole.substr(0, cut), {leaf}};
}

}  // namespace iso
