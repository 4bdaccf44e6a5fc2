// A test application that the hand-over program starts: it answers 42 when the qwerty
// module that the program before it loaded still answers, and "host:" reads its own
// folder; each failure has its own answer.
#include <sdk/fileio.h>

#include <cstring>

int startedProgram() {
  constexpr int kQwertyNoDisc = static_cast<int>(0xFF000000u);
  if (fioOpen("qwerty:t", FIO_RDONLY) != kQwertyNoDisc) return 1;
  const int file = fioOpen("host:DATA.TXT", FIO_RDONLY);
  if (file < 0) return 2;
  char text[8] = {};
  fioRead(file, text, 7);
  fioClose(file);
  return std::strcmp(text, "started") == 0 ? 42 : 3;
}
