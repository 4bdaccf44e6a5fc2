/*
 * Serves one in-memory buffer through the console file calls. serveFile sets the only path that
 * opens, its bytes, and clears the read position and open count. fioOpen succeeds only for that
 * path without the write flag and counts the open; fioClose counts it down, so allClosed reports
 * whether every open was matched. All handles share one position, and each open moves it back to
 * the start.
 */
#include "memory_file_io.h"

#include <sdk/fileio.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace fuzzing {
namespace {

std::string servedPath;
const uint8_t* servedData = nullptr;
int servedSize = 0;
int position = 0;
int openCount = 0;
constexpr int kHandle = 3;

}  // namespace

void serveFile(const std::string& path, const uint8_t* data, size_t size) {
  servedPath = path;
  servedData = data;
  // Capped at 2^30 bytes so the size and every position fit in an int.
  servedSize = static_cast<int>(std::min<size_t>(size, 1 << 30));
  position = 0;
  openCount = 0;
}

bool allClosed() { return openCount == 0; }

}  // namespace fuzzing

using namespace fuzzing;

int fioOpen(const char* path, int flags) {
  if (path != servedPath || (flags & FIO_WRONLY)) return -2;
  position = 0;
  ++openCount;
  return kHandle;
}

int fioClose(int handle) {
  if (handle != kHandle || openCount == 0) return -9;
  --openCount;
  return 0;
}

int fioRead(int handle, void* buffer, int size) {
  if (handle != kHandle || size < 0) return -9;
  // Reads stop at the end of the buffer: at position 10 of a 12-byte file a request for 8 bytes
  // copies 2, and at the end it copies 0.
  const int count = std::min(size, servedSize - position);
  std::memcpy(buffer, servedData + position, static_cast<size_t>(count));
  position += count;
  return count;
}

int fioWrite(int handle, const void*, int size) { return handle == kHandle ? size : -9; }

int fioLseek(int handle, int offset, int whence) {
  if (handle != kHandle) return -9;
  const int base = whence == FIO_SEEK_END ? servedSize : whence == FIO_SEEK_CUR ? position : 0;
  // Refuses any seek before the start or past the end; a seek to exactly the end is allowed.
  if (offset < -base || offset > servedSize - base) return -22;
  position = base + offset;
  return position;
}
