/*
 * Runs the option screen and its centring screen; both read controller 1 once a pass, change the
 * record through config and draw a frame. START on the option screen saves the record and returns;
 * START on the centring screen goes back to the option screen.
 */
#include <disc/painters.h>
#include <disc/screens.h>

#include <common/delay.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/texts.h>

namespace {

constexpr int kOptionBackground = 2;
constexpr int kItemCount = 3;
// These values are also the rows drawOptions colours by selection.
enum Item { kCenterScreen = 0, kVideoMode = 1, kLanguage = 2 };
// Pause after leaving the centring screen, its last frame still showing.
constexpr int32_t kAfterCenteringUnits = 1;

void changeItem(GsDriver& context, int selection) {
  switch (selection) {
    case kCenterScreen:
      centerScreen(context);
      delayUnits(kAfterCenteringUnits);
      break;
    case kVideoMode:
      // The mode steps round: PAL FIX (3) goes back to AUTO (0), NTSC (1) to PAL (2); the display
      // takes it at once.
      config->videoMode = config->videoMode == kVideoModePalFix ? kVideoModeAuto : config->videoMode + 1;
      applyVideoMode(context);
      break;
    case kLanguage:
      config->language = config->language == 0 ? 1 : 0;
      // Rebuilt so the next frame's labels come from the new language's texts.
      buildTexts();
      break;
  }
}

// Moves the picture one step for each arrow pressed in this pass.
void moveOnArrows(GsDriver& context, uint32_t pressed) {
  struct Step {
    uint32_t button;
    int32_t ConfigRecord::*offset;
    int32_t by;
  };
  static const Step steps[] = {{PAD_UP, &ConfigRecord::displayY, -1},
                               {PAD_DOWN, &ConfigRecord::displayY, 1},
                               {PAD_LEFT, &ConfigRecord::displayX, -1},
                               {PAD_RIGHT, &ConfigRecord::displayX, 1}};
  for (const Step& step : steps) {
    if (!(pressed & step.button)) continue;
    // Up lowers displayY by one and Down raises it; each arrow pressed in the same read moves the
    // picture once.
    config->*step.offset += step.by;
    applyVideoMode(context);
  }
}

}  // namespace

int optionScreen(GsDriver& context) {
  int selection = kCenterScreen;
  for (;;) {
    if (readPadState()) {
      const uint32_t pressed = padState.pressed;
      if (pressed & PAD_START) {
        saveConfig();
        return 0;
      }
      // Selection wraps: Up on item 0 goes to item 2, Down on item 2 to item 0.
      if (pressed & PAD_UP) selection = selection == 0 ? kItemCount - 1 : selection - 1;
      if (pressed & PAD_DOWN) selection = selection == kItemCount - 1 ? 0 : selection + 1;
      if (pressed & PAD_CROSS) changeItem(context, selection);
    }
    drawBackground(context, kOptionBackground);
    drawOptions(context, selection);
    endFrame(context);
  }
}

int centerScreen(GsDriver& context) {
  for (;;) {
    if (readPadState()) {
      moveOnArrows(context, padState.pressed);
      if (padState.pressed & PAD_START) return 0;
    }
    drawBackground(context, kOptionBackground);
    drawCentering(context);
    endFrame(context);
  }
}
