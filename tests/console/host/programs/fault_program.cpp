// A test program image that writes mc0:/WRITTEN.TXT, leaves it open and then faults in its
// own code in the way mc0:/FAULT.TXT names: SIGSEGV, SIGBUS, SIGILL or SIGFPE, or STACK for
// a SIGSEGV past the end of its stack; or, for LIBRARY, has the C library fault on its
// behalf. It returns only when the file names none
// of them.
#include <sdk/fileio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// The sanitizers would report these before the processor faults.
[[gnu::no_sanitize("address", "undefined"), gnu::noinline]] void storeToAddressSixteen() {
  volatile int* volatile nowhere = reinterpret_cast<volatile int*>(uintptr_t{16});
  *nowhere = 1;
}

[[gnu::no_sanitize("address", "undefined"), gnu::noinline]] int divideByZero() {
  volatile int seven = 7, zero = 0;
  return seven / zero;
}

// A store into a mapping of an empty file, past its end.
[[gnu::no_sanitize("address", "undefined"), gnu::noinline]] void storePastAMappedFile() {
  const int file = memfd_create("empty", 0);
  auto* mapped = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0));
  if (mapped != MAP_FAILED) *mapped = 1;
}

// Recurses until the stack runs out long before the depth could.
[[gnu::no_sanitize("address", "undefined"), gnu::noinline]] int recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return depth == INT_MAX ? 0 : recurse(depth + 1) + frame[0];
}

}  // namespace

int faultProgram() {
  char kind[8] = {};
  const int named = fioOpen("mc0:/FAULT.TXT", FIO_RDONLY);
  if (named < 0 || fioRead(named, kind, sizeof kind - 1) < 0) return 1;
  fioClose(named);
  const int written = fioOpen("mc0:/WRITTEN.TXT", FIO_WRONLY | FIO_CREAT | FIO_TRUNC);
  if (written < 0 || fioWrite(written, "written", 7) != 7) return 2;
  if (std::strcmp(kind, "SIGSEGV") == 0) storeToAddressSixteen();
  if (std::strcmp(kind, "SIGBUS") == 0) storePastAMappedFile();
  if (std::strcmp(kind, "SIGILL") == 0) __builtin_trap();
  if (std::strcmp(kind, "SIGFPE") == 0) return divideByZero();
  if (std::strcmp(kind, "STACK") == 0) return recurse(0);
  const char* volatile nowhere = reinterpret_cast<const char*>(uintptr_t{16});
  if (std::strcmp(kind, "LIBRARY") == 0) return static_cast<int>(std::strlen(nowhere));
  return 0;
}
