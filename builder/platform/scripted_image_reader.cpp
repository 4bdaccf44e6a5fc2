/*
 * Plays back a scripted image listing for tests. OpenArchive resets the cursor to the first entry,
 * each ReadHeader hands out the next entry or end_code, and ProcessFile answers for the entry read
 * last. Every call is logged to calls first, even one that then fails.
 */
#include "platform/scripted_image_reader.h"

#include <algorithm>
#include <cstring>

namespace corvane {

bool ScriptedImageReader::load() {
  calls.push_back(loadable ? "load" : "load failed");
  return loadable;
}

void* ScriptedImageReader::OpenArchive(OpenArchiveData& request) {
  calls.push_back("OpenArchive(" + std::string(request.ArcName) + ", " +
                  std::to_string(request.OpenMode) + ")");
  request.OpenResult = open_result;
  next_ = 0;
  return open_result == 0 ? &handle_ : nullptr;
}

int ScriptedImageReader::ReadHeader(void* handle, HeaderData& header) {
  calls.push_back("ReadHeader");
  // Any pointer but the address of handle_ is a foreign handle, answered with a fixed error code.
  if (handle != &handle_) return 13;
  if (next_ == entries.size()) return end_code;
  const Entry& entry = entries[next_++];
  if (entry.read_code != 0) return entry.read_code;
  // Zeroing the header and copying at most one byte less than each field keeps both names
  // null-terminated, even when longer than their fields.
  header = HeaderData{};
  std::strncpy(header.ArcName, arc_name.c_str(), sizeof header.ArcName - 1);
  std::strncpy(header.FileName, entry.name.c_str(), sizeof header.FileName - 1);
  header.UnpSize = entry.size;
  header.PackSize = entry.size;
  return 0;
}

int ScriptedImageReader::ProcessFile(void* handle, int operation, const std::string& dest_path,
                                     const std::string& dest_name) {
  calls.push_back("ProcessFile(" + std::to_string(operation) + ", " + dest_path + ", " + dest_name +
                  ")");
  // next_ of 0 means nothing was read since the open, so there is no entry to process.
  if (handle != &handle_ || next_ == 0) return 18;
  const Entry& entry = entries[next_ - 1];
  // Operation 1 is a test; any other number is answered as an extraction.
  return operation == 1 ? entry.test_code : entry.extract_code;
}

int ScriptedImageReader::CloseArchive(void* handle) {
  calls.push_back("CloseArchive");
  return handle == &handle_ ? close_code : 17;
}

}  // namespace corvane
