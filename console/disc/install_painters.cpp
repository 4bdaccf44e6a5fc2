// The install screen's three frames. Each begins with the free space of memory card 1, the
// number over "FREE", left of the message box.
#include <disc/install_boot.h>
#include <disc/painters.h>

#include <common/drawing.h>

#include <cstdio>
#include <iterator>

namespace {

// The message box's span; its texts are centred between these x positions.
constexpr int kMessageX1 = 150;
constexpr int kMessageX2 = 408;

// Formats the free space once, when built; painted points into its buffer, so the object must live
// until paintTexts has printed.
struct FreeSpaceText {
  char text[24];
  // 24 bytes cover any int: at most 11 characters, plus " K\nFREE" and the zero. For 8000 the text
  // is "8000 K\nFREE".
  FreeSpaceText() { std::snprintf(text, sizeof text, "%i K\nFREE", static_cast<int>(cardFreeKB)); }
  PaintedText painted() const { return {text, 59, 239, 300, kColourBlack, kAlignLeft}; }
};

}  // namespace

int drawInstallPrompt(GsDriver& context) {
  // Built before the texts, so their first entry can point into it.
  const FreeSpaceText free;
  const PaintedText texts[] = {
      free.painted(),
      {"Corvane required 280k for install", kMessageX1, 237, kMessageX2, kColourBlack, kAlignCentre},
      {"Press START for install now", kMessageX1, 260, kMessageX2, kColourBlack, kAlignCentre},
      {"Warning: mc0:/BOOT folder will be delete", kMessageX1, 282, kMessageX2, kColourDarkRed, kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
  return 0;
}

int drawInstalling(GsDriver& context, const char* text) {
  const FreeSpaceText free;
  const PaintedText texts[] = {free.painted(),
                               {"INSTALLING...", kMessageX1, 237, kMessageX2, kColourGreen, kAlignCentre},
                               {text, kMessageX1, 260, kMessageX2, kColourBlack, kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
  return 0;
}

// The heading and the second text are dark red, the first black.
int drawInstallError(GsDriver& context, const char* first, const char* second) {
  const FreeSpaceText free;
  const PaintedText texts[] = {free.painted(),
                               {"!! ERROR !!", kMessageX1, 237, kMessageX2, kColourDarkRed, kAlignCentre},
                               {first, kMessageX1, 260, kMessageX2, kColourBlack, kAlignCentre},
                               {second, kMessageX1, 282, kMessageX2, kColourDarkRed, kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
  return 0;
}
