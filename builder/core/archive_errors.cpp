/*
 * Turns an image reader error code into the message to show, its icon and whether unpacking may go
 * on, by a linear search of a fixed table keyed by code.
 */
#include "core/archive_errors.h"

#include <array>

namespace corvane {

namespace {

// Which of the reader's names, if any, is appended to a row's text.
enum class Name { none, archive, entry };

struct Row {
  int code;
  const char* text;
  Name name;
  Icon icon;
  bool go_on;
};

// For example code 16 with entry "a\b.txt" gives "Error creating directory or file: a\b.txt", an
// information icon and go on.
constexpr std::array<Row, 10> kRows{{
    {11, "Error: not enough memory to init data structures ", Name::none, Icon::Critical, false},
    {12, "Error: archive header broken", Name::none, Icon::Critical, false},
    {13, "Error: this is not a valid rar archive: ", Name::archive, Icon::Critical, false},
    {14, "Error: unknown comment format: ", Name::archive, Icon::Critical, false},
    {15, "Error: opening archive: ", Name::archive, Icon::Critical, false},
    {16, "Error creating directory or file: ", Name::entry, Icon::Information, true},
    {17, "Error: closing file ", Name::entry, Icon::Critical, false},
    {18, "Error: reading file ", Name::entry, Icon::Critical, false},
    {19, "Error: writing file ", Name::entry, Icon::Critical, true},
    {20, "Error: buffer too small, comments are not read completly.", Name::none, Icon::Information,
     true},
}};

}  // namespace

ArchiveError archive_error(int code, const std::string& archive, const std::string& entry) {
  for (const Row& row : kRows) {
    if (row.code != code) continue;
    std::string text = row.text;
    if (row.name == Name::archive) text += archive;
    if (row.name == Name::entry) text += entry;
    return {text, row.icon, row.go_on};
  }
  // A code found in no row, 0 among them, gives empty text, no icon and go_on true, so the caller
  // shows nothing and carries on.
  return {};
}

}  // namespace corvane
