/*
 * Shows one left-aligned text for good; readyScreen draws it over background 3 in every pass and
 * keeps reading the pad, though no button ends the loop.
 */
#include <disc/painters.h>
#include <disc/screens.h>

#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>

#include <iterator>

int drawReady(GsDriver& context) {
  const PaintedText texts[] = {
      {"Corvane 1.0 is ready for boot. Don't remove cd, at Corvane\nboot you can install application from cd. "
       "Reset PS2 and boot in ZEV Mode.\n\nThank's for using my Corvane. Talvek",
       18, 237, 456, kColourBlack, kAlignLeft}};
  paintTexts(context, texts, std::size(texts));
  return 0;
}

void readyScreen(GsDriver& context) {
  for (;;) {
    readPadState();
    drawBackground(context, 3);
    drawReady(context);
    endFrame(context);
  }
}
