/*
 * Maps host errno values to the builder's numbered file errors, several errno values sharing one
 * number, and tells which errors say only that nothing is there.
 */
#include "platform/file_error.h"

#include <cerrno>

namespace corvane {

namespace {

struct ErrorName {
  int number;
  const char* description;
};

ErrorName name_of(int err) {
  switch (err) {
    case ENOENT: return {53, "File not found"};
    case ENOTDIR: return {76, "Path not found"};
    case EACCES:
    case EPERM:
    case EROFS: return {70, "Permission denied"};
    case ENOSPC:
    case EDQUOT: return {61, "Disk full"};
    case EEXIST: return {58, "File already exists"};
    case EIO: return {57, "Device I/O error"};
    case EMFILE:
    case ENFILE: return {67, "Too many files"};
    // Any errno not listed above, EINVAL or ELOOP among them, falls here.
    default: return {75, "Path/File access error"};
  }
}

}  // namespace

FileError file_error_from_errno(int err) {
  const ErrorName name = name_of(err);
  return {name.number, name.description};
}

FileError path_not_found_error() { return {76, "Path not found"}; }

bool names_nothing(const FileError& error) {
  // Only the numbers are compared, so any error numbered 53 or 76 counts, whatever its
  // description.
  return error.number == file_error_from_errno(ENOENT).number || error.number == path_not_found_error().number;
}

}  // namespace corvane
