// A test program image whose start code prints a line and appends it to the file that
// CORVANE_TEST_START_LOG names: what start code does shows once for each start.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

[[gnu::constructor]] static void announce() {
  constexpr char kLine[] = "start code ran\n";
  write(STDOUT_FILENO, kLine, sizeof kLine - 1);
  if (const char* log = std::getenv("CORVANE_TEST_START_LOG")) {
    const int file = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) return;
    write(file, kLine, sizeof kLine - 1);
    close(file);
  }
}

int startCodeProgram() { return 0; }
