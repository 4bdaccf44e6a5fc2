#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/app_rec.h"
#include "core/project.h"
#include "platform/file_system.h"

namespace corvane {

inline constexpr std::size_t kRecordLength = 27378;
inline constexpr std::size_t kRecordFileLength = kSavedEntries * kRecordLength;  // 2,737,800

// One entry in its on-disk form: every text field as one byte per character in the 8-bit
// code page, padding kept, then `nfiles` as a little-endian 16-bit integer.
std::string encode_record(const app_rec& entry);
// An entry from the first kRecordLength bytes of `record`; missing bytes read as zero.
app_rec decode_record(std::string_view bytes);
// The same into `entry`, every field and `nfiles` replaced.
void decode_record(std::string_view bytes, app_rec& entry);

// Slots 0 to 99 of the table, whatever the count.
std::string encode_record_file(const Project& project);
// Replaces slots 0 to 99 from the first 100 records of a record file, one record at a time,
// keeping the slots' own storage; a failed read stops there with the slots read so far replaced.
FileStatus read_record_file(InputFile& file, Project& project);

}  // namespace corvane
