// The user-interface texts of the current language and the names of the languages.
#pragma once

#include <cstdint>

inline constexpr int kTextRows = 11;
inline constexpr int kTextColumns = 5;  // 0 main menu, 1 remove dialog, 3 install screen, 4 options
inline constexpr int kTextCellSize = 50;
inline constexpr int kLanguageCount = 11;
inline constexpr int kLanguageNameSize = 11;

// Row, column: the zero-terminated text of one cell (at most 49 characters).
extern char TextTable[kTextRows][kTextColumns][kTextCellSize];
// Entry i: the name of language i; 0 "ITALIANO", 1 "ENGLISH", the rest empty.
extern char LanguageNames[kLanguageCount][kLanguageNameSize];

// The LanguageNames entry the option screens show for a language; empty for a value outside
// the table, which only a damaged settings file holds.
const char* languageName(int32_t language);

// Fills the language names, then builds the texts. Always 0.
int setupLanguages();
// Copies the texts of the settings record's language into TextTable. The boot program speaks
// Italian (0) or English (1); the disc program English for both. Any other language leaves
// the table as it is. Always 0.
int buildTexts();

// One cell's text in both languages.
struct TextEntry {
  int row;
  int column;
  const char* english;
  const char* italian;
};

enum class TextLanguage { English, Italian };

// Copies every text of the given language to its cell (used by each program's buildTexts).
void copyTexts(TextLanguage language);
