/*
 * Decodes one raw ISO 9660 directory record through libcdio's iso9660_dir_t layout. Lengths are
 * checked against the bytes available before any field is read. The identifier then becomes a
 * display name, and the recording time is packed into a DOS date and time.
 */
#include "directory_record.h"

#include <algorithm>
#include <cdio/bytesex.h>
#include <cdio/iso9660.h>
#include <cstddef>

namespace iso {
namespace {

// The name bytes begin after the filename field's leading length byte, so no valid record is
// shorter than this.
constexpr std::size_t kNameOffset = offsetof(iso9660_dir_t, filename) + 1;

// DOS date and time from the record's date; years outside 1980..2107 give 1980-01-01 00:00.
std::uint32_t dos_time(const iso9660_dtime_t& t) {
    const unsigned year = 1900u + t.dt_year;
    // 2107 is 1980 plus 127, the largest value of the 7-bit year field.
    if (year < 1980 || year > 2107 || t.dt_month < 1 || t.dt_month > 12 || t.dt_day < 1 || t.dt_day > 31)
        return (1u << 21) | (1u << 16);
    // Seconds are stored halved: 13:45:31 packs hour 13, minute 45 and 15.
    return ((year - 1980u) << 25) | (std::uint32_t{t.dt_month} << 21) | (std::uint32_t{t.dt_day} << 16) |
           (std::uint32_t{t.dt_hour} << 11) | (std::uint32_t{t.dt_minute} << 5) | (t.dt_second / 2u);
}

}  // namespace

std::string display_name(std::string identifier) {
    const auto semicolon = identifier.rfind(';');
    // A ';' is cut only when digits alone, or nothing, follow it: "A.TXT;1" becomes "A.TXT", while
    // "A;X" stays as it is.
    if (semicolon != std::string::npos &&
        std::all_of(identifier.begin() + static_cast<std::ptrdiff_t>(semicolon) + 1, identifier.end(),
                    [](char c) { return c >= '0' && c <= '9'; }))
        identifier.erase(semicolon);
    // An empty or all-dot identifier such as "." keeps its dots, which also keeps back() off an
    // empty string; "README." becomes "README".
    const bool only_dots = identifier.find_first_not_of('.') == std::string::npos;
    if (!only_dots && identifier.back() == '.') identifier.pop_back();
    return identifier;
}

std::optional<DirectoryRecord> decode_record(const std::byte* data, std::size_t available, std::size_t& length) {
    length = available == 0 ? 0 : static_cast<std::size_t>(data[0]);
    if (length == 0) return std::nullopt;
    if (length < kNameOffset || length > available) return std::nullopt;
    const auto* record = reinterpret_cast<const iso9660_dir_t*>(data);
    const auto name_length = static_cast<std::size_t>(record->filename.len);
    if (name_length == 0 || kNameOffset + name_length > length) return std::nullopt;

    DirectoryRecord out;
    const char* name = reinterpret_cast<const char*>(data + kNameOffset);
    // The self and parent records are the single bytes 0 and 1, and their name stays empty.
    out.is_self_or_parent = name_length == 1 && (name[0] == '\0' || name[0] == '\1');
    if (!out.is_self_or_parent) out.name = display_name(std::string(name, name_length));
    out.lba = from_733(record->extent);
    out.size = from_733(record->size);
    out.is_folder = (record->file_flags & ISO_DIRECTORY) != 0;
    out.hidden = (record->file_flags & ISO_EXISTENCE) != 0;
    out.is_associated = (record->file_flags & ISO_ASSOCIATED) != 0;
    out.dos_time = dos_time(record->recording_time);
    return out;
}

}  // namespace iso
