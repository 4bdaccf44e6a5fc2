#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/app_rec.h"
#include "core/project.h"

namespace corvane {

inline constexpr std::size_t kRecordLength = 27378;
inline constexpr std::size_t kRecordFileLength = kSavedEntries * kRecordLength;  // 2,737,800

// One entry in its on-disk form: every text field as one byte per character in the 8-bit
// code page, padding kept, then `nfiles` as a little-endian 16-bit integer.
std::string encode_record(const app_rec& entry);
// An entry from the first kRecordLength bytes of `record`; missing bytes read as zero.
app_rec decode_record(std::string_view bytes);

// Slots 0 to 99 of the table, whatever the count.
std::string encode_record_file(const Project& project);
// Replaces slots 0 to 99 from a record file of at least kRecordFileLength bytes.
void decode_record_file(std::string_view bytes, Project& project);

}  // namespace corvane
