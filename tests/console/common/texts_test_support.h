// Shared checks of the text tables for the boot and disc programs' tests.
#pragma once

#include <common/texts.h>

#include <cstring>

inline const char* cell(int row, int column) { return TextTable[row][column]; }

inline void clearTexts() {
  std::memset(TextTable, 0, sizeof TextTable);
  std::memset(LanguageNames, 0, sizeof LanguageNames);
}
