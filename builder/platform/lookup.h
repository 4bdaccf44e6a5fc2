#pragma once

#include <optional>
#include <utility>

#include "platform/file_error.h"

namespace corvane {

// The answer of a question put to the file system: yes, no, or the error that kept it from being
// answered (a disk error, a network drive that dropped). A lookup that failed is neither yes nor
// no, so nothing is deleted, renamed or overwritten on it.
class Lookup {
 public:
  Lookup(bool answer) : answer_(answer) {}
  Lookup(FileError error) : error_(std::move(error)) {}

  bool failed() const { return error_.has_value(); }
  bool yes() const { return !error_ && answer_; }
  bool no() const { return !error_ && !answer_; }
  // The error of a failed lookup.
  const FileError& error() const { return *error_; }
  // The error as a status: empty when the lookup answered.
  const FileStatus& status() const { return error_; }

 private:
  bool answer_ = false;
  FileStatus error_;
};

}  // namespace corvane
