// The option and centring screens: help or title on the left, items centred on the right.
#include <disc/painters.h>

#include <common/drawing.h>
#include <common/settings.h>
#include <common/texts.h>

#include <cstdio>
#include <iterator>

namespace {

constexpr int kItemX1 = 259;
constexpr int kItemX2 = 475;
// The formatted items are built in buffers of this size.
constexpr int kItemSize = 32;

const char* videoModeFormat(int32_t mode) {
  static const char* const formats[] = {"%sAUTO", "%sNTSC", "%sPAL", "%sPAL FIX"};
  return mode >= kVideoModeAuto && mode <= kVideoModePalFix ? formats[mode] : "%s";
}

// Builds one item in its buffer; a text too long for it is cut.
template <typename... Texts>
void formatItem(char (&item)[kItemSize], const char* format, Texts... texts) {
  std::snprintf(item, kItemSize, format, texts...);
}

uint32_t itemColour(int selection, int item) { return selection == item ? kColourGreen : kColourBlack; }

}  // namespace

int drawOptions(GsDriver& context, int selection) {
  char videoMode[kItemSize];
  char language[kItemSize];
  formatItem(videoMode, videoModeFormat(config->videoMode), TextTable[1][4]);
  // The label's cell holds up to 49 characters and the item is cut to its buffer on purpose;
  // the compiler's truncation warning counts that whole cell, so it is off for this item.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-truncation"
  formatItem(language, "%s%s", TextTable[2][4], languageName(config->language));
#pragma GCC diagnostic pop
  const PaintedText texts[] = {
      {"Set your option and press START\nto continue", 18, 237, 300, kColourBlack, kAlignLeft},
      {TextTable[0][4], kItemX1, 237, kItemX2, itemColour(selection, 0), kAlignCentre},
      {videoMode, kItemX1, 269, kItemX2, itemColour(selection, 1), kAlignCentre},
      {language, kItemX1, 301, kItemX2, itemColour(selection, 2), kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
  return 0;
}

int drawCentering(GsDriver& context) {
  const PaintedText texts[] = {{TextTable[10][4], kItemX1, 237, kItemX2, kColourBlack, kAlignCentre},
                               {TextTable[4][4], kItemX1, 269, kItemX2, kColourBlack, kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
  return 0;
}
