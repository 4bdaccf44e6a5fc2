/*
 * Tests the boot program's text table. setupLanguages fills LanguageNames and builds the table in
 * the recorded language, and buildTexts rewrites every listed cell when the language changes. A
 * language out of range leaves the table as it was, and every text is shorter than its cell.
 */
#include <common/settings.h>

#include <gtest/gtest.h>

#include "texts_test_support.h"

namespace {

TEST(BootTexts, SpeakTheRecordedLanguageAndSwitchCompletely) {
  clearTexts();
  config->language = 0;
  // With language 0 the table is built in Italian.
  EXPECT_EQ(setupLanguages(), 0);
  EXPECT_STREQ(LanguageNames[0], "ITALIANO");
  EXPECT_STREQ(LanguageNames[1], "ENGLISH");
  EXPECT_STREQ(LanguageNames[2], "");
  const struct {
    int row, column;
    const char *italian, *english;
  } cells[] = {{0, 0, "RIMUOVI", "REMOVE"},
               {2, 0, "CREDITS", "CREDITS"},
               {3, 0, "Rimuovi %s da mc0:", "Remove %s from mc0:"},
               {6, 0, "Nessuna applicazione", "No Application"},
               {6, 1, "Rimozione", "Removing"},
               {7, 3, "ERRORE: SPAZIO INSUFFICIENTE", "ERROR: NO ENOUGHT SPACE"},
               {0, 4, "Centra Schermo", "Center Screen"},
               {4, 4, "Usa il DPAD per centrare lo schermo", "Use DPAD for center creen"},
               {10, 4, "Centra schermo", "Center Screen"}};
  for (const auto& c : cells) EXPECT_STREQ(cell(c.row, c.column), c.italian);
  config->language = 1;
  EXPECT_EQ(buildTexts(), 0);
  for (const auto& c : cells) EXPECT_STREQ(cell(c.row, c.column), c.english);
  EXPECT_STREQ(cell(5, 4), "") << "cells no screen shows stay empty";
}

TEST(BootTexts, AnUnknownLanguageLeavesTheTableAsItWas) {
  clearTexts();
  // Language 7 builds nothing, so the cleared cell stays empty. Later, -1 leaves the English texts
  // in place.
  config->language = 7;
  setupLanguages();
  EXPECT_STREQ(cell(0, 0), "");
  config->language = 1;
  buildTexts();
  config->language = -1;
  buildTexts();
  EXPECT_STREQ(cell(0, 0), "REMOVE");
  // Any index outside the known languages gives an empty name.
  for (int32_t language : {-1, 11, 1000000}) EXPECT_STREQ(languageName(language), "") << language;
  EXPECT_STREQ(languageName(1), "ENGLISH");
}

TEST(BootTexts, EveryTextFitsItsCell) {
  for (int language : {0, 1}) {
    clearTexts();
    config->language = language;
    buildTexts();
    for (auto& row : TextTable)
      for (auto& text : row) EXPECT_LT(std::strlen(text), static_cast<std::size_t>(kTextCellSize));
  }
}

}  // namespace
