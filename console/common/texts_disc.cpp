// The disc program always speaks English; its language choice is only saved for the boot
// program.
#include <common/settings.h>
#include <common/texts.h>

int buildTexts() {
  if (config->language == 0 || config->language == 1) copyTexts(TextLanguage::English);
  return 0;
}
