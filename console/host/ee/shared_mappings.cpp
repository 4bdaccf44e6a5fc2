#include "ee/shared_mappings.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

struct Range {
  uintptr_t start = 0;
  uintptr_t end = 0;
};

// A line of /proc/self/maps, "START-END PERMS ...", taken a character at a time so that a
// line may span reads of any size: the addresses are hexadecimal, and the fourth permission
// character is 's' for a shared mapping.
class MapsLine {
 public:
  // Takes the next character; true when it ends the line of a shared mapping, whose
  // addresses are then in shared.
  bool take(char c, Range& shared) {
    if (c == '\n') {
      const bool wanted = shared_ && range_.end > range_.start;
      shared = range_;
      *this = MapsLine();
      return wanted;
    }
    if (field_ == Field::Start || field_ == Field::End) {
      uintptr_t& address = field_ == Field::Start ? range_.start : range_.end;
      if (const int digit = hexDigit(c); digit >= 0)
        address = address << 4 | static_cast<uintptr_t>(digit);
      else
        field_ = field_ == Field::Start ? Field::End : Field::Permissions;  // after '-' or ' '
    } else if (field_ == Field::Permissions) {
      if (c == ' ')
        field_ = Field::Rest;
      else if (++permissions_ == 4)
        shared_ = c == 's';
    }
    return false;
  }

 private:
  enum class Field { Start, End, Permissions, Rest };

  static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

  Field field_ = Field::Start;
  Range range_;
  int permissions_ = 0;
  bool shared_ = false;
};

// One reading of the listing, unmapping each shared mapping as its line ends: how many
// were unmapped, or -1 when the listing cannot be read or a mapping cannot be unmapped.
int dropListed() {
  const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return -1;
  char text[4096];
  MapsLine line;
  int dropped = 0;
  while (dropped >= 0) {
    const ssize_t got = read(maps, text, sizeof text);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) dropped = -1;
      break;
    }
    for (ssize_t i = 0; i < got && dropped >= 0; ++i) {
      Range shared;
      if (!line.take(text[i], shared)) continue;
      dropped = munmap(reinterpret_cast<void*>(shared.start), shared.end - shared.start) == 0 ? dropped + 1 : -1;
    }
  }
  close(maps);
  return dropped;
}

}  // namespace

bool dropSharedMappings() {
  // The listing goes on from where it was after each unmapping; a reading that unmapped
  // something is followed by another, until one finds nothing shared left.
  int dropped;
  do dropped = dropListed();
  while (dropped > 0);
  return dropped == 0;
}
