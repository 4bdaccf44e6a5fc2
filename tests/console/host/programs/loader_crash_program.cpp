// A test program image that passes every check of its headers and tables but whose start
// code crashes while the system loader loads it, after a line on standard error such as
// the system loader prints when it gives up on an image.
#include <unistd.h>

[[gnu::constructor]] static void crashWhileLoaded() {
  constexpr char kMessage[] = "loader crash program: crashing while loaded\n";
  write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  __builtin_trap();
}

int loaderCrashProgram() { return 0; }
