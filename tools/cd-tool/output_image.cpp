/*
 * Writes raw sectors to a hidden temporary file in the same directory as the output, then renames
 * it onto the output path in `commit`. Sectors are buffered in memory and written 1024 at a time.
 * The temporary path is also copied into a fixed static array, so that `discardPendingImage` can
 * unlink it from a signal handler without allocating. The destructor removes the temporary file
 * unless `commit` succeeded.
 */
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

// With 2352-byte raw sectors, the buffer holds 2,408,448 bytes.
constexpr std::size_t kBufferSectors = 1024;

// The temporary file of the image being written, for discardPendingImage; empty when none.
char pendingTemp[4096];

void setPendingTemp(const std::string& path) {
  // A path that does not fit is recorded as empty, so `discardPendingImage` then unlinks nothing
  // rather than a cut-off path.
  const bool fits = path.size() < sizeof pendingTemp;
  std::memcpy(pendingTemp, path.c_str(), fits ? path.size() + 1 : 1);
  if (!fits) pendingTemp[0] = '\0';
}

// Example: "a/b.iso" gives "a", "/x" gives "/", and "out.iso" gives ".", so the pattern becomes
// "./.out.iso.XXXXXX".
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
  // The umask can be read only by setting it, so it is set and then restored. `mkstemp` creates
  // the file as 0600; the result here is the mode a plain creation with 0666 would have had.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputImage::OutputImage(std::string path) : path_(std::move(path)) {
  std::string pattern = directoryOf(path_) + "/." + baseName(path_) + ".XXXXXX";
  // `mkstemp` fills in the Xs in place, so `pattern` holds the real path afterwards.
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) fail("cannot create image");
  tempPath_ = pattern;
  setPendingTemp(tempPath_);
  fchmod(fd_, defaultFileMode());
}

OutputImage::~OutputImage() {
  if (fd_ >= 0) close(fd_);
  if (!committed_ && !tempPath_.empty()) unlink(tempPath_.c_str());
  setPendingTemp("");
}

void discardPendingImage() {
  if (pendingTemp[0] != '\0') unlink(pendingTemp);
}

// The buffer is made at the first sector and left unfilled: every sector handed out is filled
// whole before it is written.
std::uint8_t* OutputImage::nextSector() {
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSectors * kRawSectorSize);
  // A full buffer is written out before the next slot is handed out, which makes any earlier
  // sector pointer invalid.
  if (used_ == kBufferSectors * kRawSectorSize) flush();
  std::uint8_t* sector = buffer_.get() + used_;
  used_ += kRawSectorSize;
  return sector;
}

void OutputImage::flush() {
  std::size_t done = 0;
  while (done < used_) {
    // Partial writes are continued from where they stopped, and EINTR is retried. A write of zero
    // bytes is reported as ENOSPC so that the message names a cause.
    const ssize_t n = write(fd_, buffer_.get() + done, used_ - done);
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
  // `fd_` is cleared before `close`, so the destructor never closes the descriptor a second time,
  // even when `close` fails.
  fd_ = -1;
  if (close(fd) != 0) fail("cannot write image");
  // If the rename fails, `committed_` stays false and the destructor unlinks the temporary file.
  if (rename(tempPath_.c_str(), path_.c_str()) != 0) fail("cannot create image");
  committed_ = true;
  setPendingTemp("");
}

void OutputImage::fail(const std::string& what) const {
  // Relies on `errno` still holding the failing call's code; the message names the output path,
  // not the temporary one.
  throw std::runtime_error(what + " '" + path_ + "': " + std::strerror(errno));
}

}  // namespace cdtool
