#include "output_image.h"

#include "sector.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cdtool {
namespace {

constexpr std::size_t kBufferSectors = 1024;

std::string directoryOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t defaultFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputImage::OutputImage(std::string path) : path_(std::move(path)), buffer_(kBufferSectors * kRawSectorSize) {
  std::string pattern = directoryOf(path_) + "/." + baseName(path_) + ".XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) fail("cannot create image");
  tempPath_ = pattern;
  fchmod(fd_, defaultFileMode());
}

OutputImage::~OutputImage() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !tempPath_.empty()) unlink(tempPath_.c_str());
}

std::uint8_t* OutputImage::nextSector() {
  if (used_ == buffer_.size()) flush();
  std::uint8_t* sector = buffer_.data() + used_;
  used_ += kRawSectorSize;
  return sector;
}

void OutputImage::flush() {
  std::size_t done = 0;
  while (done < used_) {
    const ssize_t n = write(fd_, buffer_.data() + done, used_ - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      fail("cannot write image");
    }
    done += static_cast<std::size_t>(n);
  }
  used_ = 0;
}

void OutputImage::commit() {
  flush();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) fail("cannot write image");
  if (rename(tempPath_.c_str(), path_.c_str()) != 0) fail("cannot create image");
  committed_ = true;
}

void OutputImage::fail(const std::string& what) const {
  throw std::runtime_error(what + " '" + path_ + "': " + std::strerror(errno));
}

}  // namespace cdtool
