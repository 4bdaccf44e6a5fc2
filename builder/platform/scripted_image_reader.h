#pragma once

#include <string>
#include <vector>

#include "platform/image_reader.h"

namespace corvane {

// An image reader for tests: lists scripted entries, answers with scripted codes and records
// every call as a line of text, such as "ProcessFile(2, e:\DATA\, FILE.BIN)". It writes nothing.
class ScriptedImageReader : public ImageReader {
 public:
  struct Entry {
    std::string name;
    int size = 0;
    int test_code = 0;     // ProcessFile's answer to a test
    int extract_code = 0;  // and to an extraction
    int read_code = 0;     // ReadHeader's answer; the header is filled only with 0
  };

  bool loadable = true;
  int open_result = 0;  // a handle when 0, else no handle with this OpenResult
  std::string arc_name = "C:\\IMAGE.ISO";
  std::vector<Entry> entries;
  int end_code = 10;  // ReadHeader's answer after the last entry
  int close_code = 0;
  std::vector<std::string> calls;

  bool load() override;
  std::string name() const override { return "libiso.so"; }
  void* OpenArchive(OpenArchiveData& request) override;
  int ReadHeader(void* handle, HeaderData& header) override;
  int ProcessFile(void* handle, int operation, const std::string& dest_path,
                  const std::string& dest_name) override;
  int CloseArchive(void* handle) override;

 private:
  const Entry* current() const;

  int handle_ = 0;  // its address is the handle
  std::size_t next_ = 0;
};

}  // namespace corvane
