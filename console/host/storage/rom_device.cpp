#include "storage/rom_device.h"

#include <cerrno>
#include <string>

namespace {

// Version 1.60 of a retail console built 2001-07-04; the fifth character is the
// region. The file is 16 bytes: 14 characters and two zero bytes.
std::vector<unsigned char> romVersion(char region) {
  std::string text = "0160EC20010704";
  text[4] = region;
  std::vector<unsigned char> bytes(text.begin(), text.end());
  bytes.resize(16, 0);
  return bytes;
}

}  // namespace

int RomDevice::open(const std::vector<std::string>& path, int flags, std::unique_ptr<OpenFile>& file) {
  if ((flags & FIO_RDWR) != FIO_RDONLY) return -EROFS;
  if (path.size() != 1 || path[0] != "ROMVER") return -ENOENT;
  file = std::make_unique<MemoryFile>(romVersion(region_));
  return 0;
}

int RomDevice::openFolder(const std::vector<std::string>&, std::unique_ptr<OpenFolder>&) { return -ENOTSUP; }
