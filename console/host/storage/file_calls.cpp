// File I/O through the ROM's file server and the extended file server.
#include <sdk/fileio.h>
#include <sdk/filexio.h>

#include <cerrno>

#include "run/console.h"

// The calls below hand the server's negative errno results straight to the program, which is right
// only while the SDK's codes equal them; the build stops otherwise.
static_assert(FIO_ENOENT == -ENOENT, "the console's calls answer with negative errno values");

namespace {

FileServer& files() { return Console::current().files; }

// The extended file server answers only once its two carried modules are loaded.
bool extendedServerThere() { return Console::current().modules.has(IopService::ExtendedFileServer); }

}  // namespace

// A null path is refused with -EINVAL before it is turned into a string.
int fioOpen(const char* path, int flags) { return path ? files().open(path, flags) : -EINVAL; }
int fioClose(int handle) { return files().close(handle); }
int fioRead(int handle, void* buffer, int size) { return files().read(handle, buffer, size); }
int fioWrite(int handle, const void* buffer, int size) { return files().write(handle, buffer, size); }
int fioLseek(int handle, int offset, int whence) { return files().seek(handle, offset, whence); }
int fioMkdir(const char* path) { return path ? files().makeFolder(path) : -EINVAL; }
int fioDopen(const char* path) { return path ? files().openFolder(path) : -EINVAL; }
int fioDread(int handle, FioDirent* entry) { return files().readFolder(handle, entry); }
int fioDclose(int handle) { return files().closeFolder(handle); }
// Does nothing; handles stay open in the file server.
void fioExit() {}

int fileXioRemove(const char* path) {
  // Without the extended server the answer is -ENXIO, checked before the path, so even a null path
  // gets it.
  if (!extendedServerThere()) return -ENXIO;
  return path ? files().remove(path) : -EINVAL;
}

int fileXioRmdir(const char* path) {
  if (!extendedServerThere()) return -ENXIO;
  return path ? files().removeFolder(path) : -EINVAL;
}
