#include <boot/installer.h>

#include <common/devices.h>

#include <sdk/fileio.h>

#include <algorithm>
#include <cstdint>

namespace {

// The one block every copy goes through.
unsigned char copyBlock[kCopyBlockSize];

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

// Opens a source read-only and takes its size, back at its start: the handle, the open's
// failure, or kCopySourceMissing when it cannot say its size.
int openSource(const char* path, int& size) {
  const int file = fioOpen(path, FIO_RDONLY);
  if (file < 0) return file;
  size = fioLseek(file, 0, FIO_SEEK_END);
  if (size >= 0 && fioLseek(file, 0, FIO_SEEK_SET) == 0) return file;
  fioClose(file);
  return kCopySourceMissing;
}

int copyOpenSource(int source, int size, const char* destinationPath) {
  // The space test comes before the destination is opened: a file of the same name that an
  // upgrade would replace keeps its bytes when the new one does not fit.
  if (!passesSpaceTest(size)) return kCopyNoSpace;
  const int destination = fioOpen(destinationPath, FIO_WRONLY | FIO_CREAT | FIO_TRUNC);
  if (destination < 0) return kCopyUnwritable;
  const int result = copyContents(source, destination, size);
  fioClose(destination);
  return result;
}

}  // namespace

bool passesSpaceTest(int32_t size) {
  const int64_t room = static_cast<int64_t>(std::max(DeviceTable[kDeviceCard1].freeKB, 0)) * 1000;
  return size < room;
}

int32_t fileSize(const char* path, int32_t& size) {
  int bytes = 0;
  const int file = openSource(path, bytes);
  if (file < 0) return file;
  fioClose(file);
  size = bytes;
  return kCopyDone;
}

int32_t copyFile(const char* source, const char* destination) {
  int size = 0;
  const int file = openSource(source, size);
  if (file < 0) return kCopySourceMissing;
  const int result = copyOpenSource(file, size, destination);
  fioClose(file);
  return result;
}
