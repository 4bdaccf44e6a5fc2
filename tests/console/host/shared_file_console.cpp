// Built with corvane-console's own main into a test console that shares a file's memory, as
// a window's graphics driver shares its cache file: before the console starts, the file that
// CORVANE_TEST_SHARED_FILE names is mapped shared, once writable and once read-only from a
// descriptor open for writing (so that the mapping could be made writable again).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace {

[[gnu::constructor]] void shareFile() {
  const char* path = std::getenv("CORVANE_TEST_SHARED_FILE");
  if (path == nullptr) return;
  const int file = open(path, O_RDWR | O_CLOEXEC);
  struct stat status {};
  if (file < 0 || fstat(file, &status) != 0) std::abort();
  for (int protection : {PROT_READ | PROT_WRITE, PROT_READ})
    if (mmap(nullptr, static_cast<size_t>(status.st_size), protection, MAP_SHARED, file, 0) == MAP_FAILED)
      std::abort();
  close(file);
}

}  // namespace
