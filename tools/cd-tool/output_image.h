// The image file being written: sectors go to a temporary file beside the output path, which
// takes the output's name only when `commit` is called. Without a commit nothing is left behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cdtool {

// Removes the temporary file of the image being written, if any. Safe in a signal handler, for a
// run that ends abruptly.
void discardPendingImage();

class OutputImage {
 public:
  explicit OutputImage(std::string path);  // throws std::runtime_error naming the cause
  ~OutputImage();
  OutputImage(const OutputImage&) = delete;
  OutputImage& operator=(const OutputImage&) = delete;

  // Room for the next raw sector, valid until the next call; the caller fills all 2352 bytes.
  std::uint8_t* nextSector();

  void commit();  // writes what is left, closes and renames onto the output path

 private:
  void flush();
  [[noreturn]] void fail(const std::string& what) const;

  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t used_ = 0;
  bool committed_ = false;
};

}  // namespace cdtool
