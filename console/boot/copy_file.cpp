#include <boot/installer.h>

#include <common/devices.h>

#include <sdk/fileio.h>

#include <algorithm>
#include <cstdint>

namespace {

// The one block every copy goes through.
unsigned char copyBlock[kCopyBlockSize];

bool fitsOnCard1(int size) {
  const int64_t room = static_cast<int64_t>(std::max(DeviceTable[kDeviceCard1].freeKB, 0)) * 1000;
  return size < room;
}

// Moves size bytes from one open file to the other through the block.
int copyContents(int source, int destination, int size) {
  for (int done = 0; done < size;) {
    const int piece = std::min(size - done, kCopyBlockSize);
    if (fioRead(source, copyBlock, piece) != piece) return kCopySourceMissing;
    if (fioWrite(destination, copyBlock, piece) != piece) return kCopyUnwritable;
    done += piece;
  }
  return kCopyDone;
}

int copyOpenSource(int source, const char* destinationPath) {
  const int size = fioLseek(source, 0, FIO_SEEK_END);
  if (size < 0 || fioLseek(source, 0, FIO_SEEK_SET) != 0) return kCopySourceMissing;
  // The destination is created, or emptied, before the space test.
  const int destination = fioOpen(destinationPath, FIO_WRONLY | FIO_CREAT | FIO_TRUNC);
  if (destination < 0) return kCopyUnwritable;
  const int result = fitsOnCard1(size) ? copyContents(source, destination, size) : kCopyNoSpace;
  fioClose(destination);
  return result;
}

}  // namespace

int32_t copyFile(const char* source, const char* destination) {
  const int file = fioOpen(source, FIO_RDONLY);
  if (file < 0) return kCopySourceMissing;
  const int result = copyOpenSource(file, destination);
  fioClose(file);
  return result;
}
