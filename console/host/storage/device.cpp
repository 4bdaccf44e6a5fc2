#include "storage/device.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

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
  const size_t count = std::min(static_cast<size_t>(size), bytes_.size() - std::min(position_, bytes_.size()));
  if (count) std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
  return static_cast<int>(count);
}

int MemoryFile::write(const void*, int) { return -EROFS; }

int MemoryFile::seek(int offset, int whence) {
  const long base = whence == FIO_SEEK_SET ? 0 : whence == FIO_SEEK_CUR ? static_cast<long>(position_)
                                             : static_cast<long>(bytes_.size());
  if (whence < FIO_SEEK_SET || whence > FIO_SEEK_END || base + offset < 0) return -EINVAL;
  position_ = static_cast<size_t>(base + offset);
  return static_cast<int>(position_);
}

FioDirent makeDirent(uint32_t mode, uint32_t size, const std::string& name) {
  FioDirent entry{};
  entry.stat.mode = mode;
  entry.stat.size = size;
  std::strncpy(entry.name, name.c_str(), sizeof entry.name - 1);
  return entry;
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
