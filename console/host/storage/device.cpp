/*
 * Holds the pieces that devices share: refusals for read-only devices, a listing handed out entry
 * by entry, a read-only file held in memory, and the seek arithmetic that the file types share,
 * which changes the caller's position only when the result is valid.
 */
#include "storage/device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

int ReadOnlyDevice::makeFolder(const std::vector<std::string>&) { return -EROFS; }
int ReadOnlyDevice::remove(const std::vector<std::string>&) { return -EROFS; }
int ReadOnlyDevice::removeFolder(const std::vector<std::string>&) { return -EROFS; }

int OpenFolder::next(FioDirent& entry) {
  if (position_ >= entries_.size()) return 0;
  entry = entries_[position_++];
  return 1;
}

int MemoryFile::read(void* buffer, int size) {
  if (size < 0) return -EINVAL;
  // Bytes after the position, or 0 once a seek has gone past the end: 10 bytes at position 12
  // leave 0, and the read returns 0.
  const uint64_t left = bytes_.size() - std::min<uint64_t>(position_, bytes_.size());
  const size_t count = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(size), left));
  if (count) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<int>(count);
}

int MemoryFile::write(const void*, int) { return -EROFS; }

int MemoryFile::seek(int offset, int whence) { return seekPosition(position_, bytes_.size(), offset, whence); }

int seekPosition(uint64_t& position, uint64_t size, int offset, int whence) {
  if (whence < FIO_SEEK_SET || whence > FIO_SEEK_END) return -EINVAL;
  const uint64_t base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? position : size;
  const int64_t target = static_cast<int64_t>(base) + offset;  // sizes fit in 63 bits: no overflow
  if (target < 0) return -EINVAL;
  // The result is an int, so positions stop at INT_MAX; a position beyond the end of the data is
  // allowed.
  if (target > std::numeric_limits<int>::max()) return -EOVERFLOW;
  position = static_cast<uint64_t>(target);
  return static_cast<int>(target);
}

FioDirent makeDirent(uint32_t mode, uint32_t size, const std::string& name) {
  FioDirent entry{};
  entry.stat.mode = mode;
  entry.stat.size = size;
  // The zeroed entry keeps its last byte, so a long name is cut and still ends in NUL.
  std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
  return entry;
}
