/*
 * Tests the disc program's texts. In either language the cells hold English while LanguageNames
 * still gives the recorded language's own name, and language 2 leaves the table empty.
 */
#include <common/settings.h>

#include <gtest/gtest.h>

#include "texts_test_support.h"

TEST(DiscTexts, AreEnglishInEitherLanguageWhileTheNamesStay) {
  for (int language : {0, 1}) {
    clearTexts();
    config->language = language;
    EXPECT_EQ(setupLanguages(), 0);
    EXPECT_STREQ(cell(0, 4), "Center Screen");
    EXPECT_STREQ(cell(1, 4), "Video Mode: ");
    EXPECT_STREQ(cell(2, 4), "Language: ");
    EXPECT_STREQ(cell(4, 4), "Use DPAD for center creen");
    EXPECT_STREQ(cell(0, 0), "REMOVE");
    EXPECT_STREQ(LanguageNames[config->language], language == 0 ? "ITALIANO" : "ENGLISH");
  }
  config->language = 2;
  clearTexts();
  buildTexts();
  EXPECT_STREQ(cell(0, 4), "");
}
