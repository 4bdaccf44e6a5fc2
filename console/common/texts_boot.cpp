// The boot program speaks the recorded language: 0 Italian, 1 English.
#include <common/settings.h>
#include <common/texts.h>

int buildTexts() {
  if (config->language == 0) copyTexts(TextLanguage::Italian);
  if (config->language == 1) copyTexts(TextLanguage::English);
  return 0;
}
