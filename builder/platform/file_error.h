#pragma once

#include <optional>
#include <string>

namespace corvane {

// A failed file operation as the builder reports it: a run-time error number in the
// style of the Windows builder (53 file not found, 70 permission denied ...) and its
// description.
struct FileError {
  int number = 0;
  std::string description;
};

// Result of an operation that returns nothing: empty on success.
using FileStatus = std::optional<FileError>;

// The error for a host errno value.
FileError file_error_from_errno(int err);

// The error for a Windows-form path that no drive maps to a host folder.
FileError path_not_found_error();

// Whether an error says only that there is no such entry, or no such folder on the way to it.
bool names_nothing(const FileError& error);

}  // namespace corvane
