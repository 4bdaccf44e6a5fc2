/*
 * Finds the boot path in mass:/SYSTEM.CNF. readSystemCnf loads the file into a static buffer, and
 * parseSystemCnf finds the first BOOT2 or BOOT key. It skips the blanks and one character taken as
 * "=", then copies the path up to ";1", a carriage return or the end. A "cdrom0:" root becomes
 * "mass:/". The result is the key's kind, or -1 when no key is found or the path is shorter than
 * six characters.
 */
#include <boot/system_cnf.h>

#include <sdk/fileio.h>

#include <algorithm>
#include <cstring>

namespace {

// Holds at most kSystemCnfMaxBytes read bytes plus the terminator written after them.
char textBuffer[kSystemCnfMaxBytes + 2];

constexpr int kMinPathLength = 6;

bool at(const char* text, int length, int p, const char* word) {
  const int size = static_cast<int>(std::strlen(word));
  return p <= length - size && std::memcmp(text + p, word, static_cast<size_t>(size)) == 0;
}

// The first BOOT2 or BOOT key, wherever it stands; -1 when there is none. `end` is set past it.
int findKey(const char* text, int length, int& end) {
  // At each position BOOT2 is tried before BOOT, its prefix, so "BOOT2 = ..." is never read as
  // BOOT with a stray "2".
  for (int p = 0; p < length; ++p) {
    if (at(text, length, p, "BOOT2")) {
      end = p + 5;
      return kSystemCnfBoot2;
    }
    if (at(text, length, p, "BOOT")) {
      end = p + 4;
      return kSystemCnfBoot;
    }
  }
  return -1;
}

int skipBlanks(const char* text, int length, int p) {
  while (p < length && text[p] == ' ') ++p;
  return p;
}

bool endsPath(const char* text, int length, int p) {
  return p >= length || text[p] == 0 || text[p] == '\r' || at(text, length, p, ";1");
}

// Copies the path from p into `path`; returns the number of characters written.
int copyPath(const char* text, int length, int p, char* path) {
  int written = 0;
  while (!endsPath(text, length, p) && written < kSystemCnfPathSize - 1) {
    if (at(text, length, p, "cdrom0:")) {
      static constexpr char kMass[] = "mass:/";
      constexpr int kMassLength = sizeof kMass - 1;
      if (written + kMassLength > kSystemCnfPathSize - 1) break;  // no room for the whole root
      std::memcpy(path + written, kMass, kMassLength);
      written += kMassLength;
      // Skips seven characters and one separator. Example: "cdrom0:\SLUS_200.00;1" becomes
      // "mass:/SLUS_200.00"; min stops p from passing length.
      p = std::min(p + 8, length);  // "cdrom0:" and the separator after it
      continue;
    }
    path[written++] = text[p++];
  }
  path[written] = 0;
  return written;
}

}  // namespace

int32_t parseSystemCnf(const char* text, int length, char* path) {
  path[0] = 0;
  int p = 0;
  const int kind = findKey(text, length, p);
  if (kind < 0) return -1;
  p = skipBlanks(text, length, p);
  // Whatever character stands here is skipped as the "=" without being checked.
  if (p < length) ++p;  // the "="
  p = skipBlanks(text, length, p);
  if (p >= length) return -1;
  return copyPath(text, length, p, path) < kMinPathLength ? -1 : kind;
}

int32_t readSystemCnf(char* path) {
  path[0] = 0;
  const int file = fioOpen("mass:/SYSTEM.CNF", FIO_RDONLY);
  if (file < 0) return -1;
  const int size = fioLseek(file, 0, FIO_SEEK_END);
  fioLseek(file, 0, FIO_SEEK_SET);
  // A size of 0 or less, or a failed read, gives an empty text; otherwise at most
  // kSystemCnfMaxBytes are read.
  const int length = size > 0 ? std::max(0, fioRead(file, textBuffer, std::min(size, kSystemCnfMaxBytes))) : 0;
  textBuffer[length] = 0;
  fioClose(file);
  return parseSystemCnf(textBuffer, length, path);
}
