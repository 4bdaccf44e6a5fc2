// One ISO 9660 directory record, decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace iso {

struct DirectoryRecord {
    std::string name;  // as shown: without the ";1" version and an empty extension's dot
    std::uint32_t lba = 0;
    std::uint32_t size = 0;
    bool is_folder = false;
    bool hidden = false;
    bool is_self_or_parent = false;
    bool is_associated = false;
    std::uint32_t dos_time = 0;
};

// Decodes the record at `data`, which has `available` bytes up to its sector's end. Returns nothing
// when the record does not fit or is malformed; `length` is set to the record's length (0 at the
// sector's padding).
std::optional<DirectoryRecord> decode_record(const std::byte* data, std::size_t available, std::size_t& length);

// The name a listing shows for an ISO 9660 file identifier.
std::string display_name(std::string identifier);

}  // namespace iso
