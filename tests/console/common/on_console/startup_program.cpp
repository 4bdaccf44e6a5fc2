// A console program for the simulated console: the disc program's start-up, then a
// frame of each screen layout drawn with the real drawing code (backgrounds, texts,
// glyphs), one after the other on START, and finally a hand-over through the carried
// program starter to "mass:/APP.ELF".
#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/startup.h>
#include <common/texts.h>

#include <sdk/cdfs.h>
#include <sdk/hardware.h>
#include <sdk/kernel.h>
#include <sdk/memcard.h>
#include <sdk/pad.h>
#include <sdk/sif.h>

#include <carried_assets.h>

#include <cstdio>
#include <iterator>

#include "start_program.h"

namespace {

// One line of text for printText: the x range x1 to x2 with row y that the alignment works within,
// plus the colour and alignment passed through unchanged.
struct TextAt {
  const char* text;
  int x1, y, x2;
  uint32_t colour;
  int alignment;
};

// Filled by mcGetInfo in startupProgram before any screen is drawn. freeText is formatted from it
// once at start-up; menuFree is formatted again on every menu frame.
int freeKB = 0;
char freeText[32];
char menuFree[32];

// Uploads the font on every call, ahead of all the printText calls in the list. This way each
// screen's texts follow any glyph upload that screen made earlier in the frame.
void paintTexts(GsDriver& context, const TextAt* texts, size_t count) {
  uploadFont(context);
  for (size_t i = 0; i < count; ++i)
    printText(context, texts[i].text, texts[i].x1, texts[i].y, texts[i].x2, texts[i].colour, texts[i].alignment);
}

void installScreen(GsDriver& context) {
  drawBackground(context, 1);
  // The free-room figure ("%i K\nFREE") goes on the left at x 59. The other three lines are
  // centred between x 150 and 408.
  const TextAt texts[] = {{freeText, 59, 239, 300, kColourBlack, kAlignLeft},
                          {"Corvane required 280k for install", 150, 237, 408, kColourBlack, kAlignCentre},
                          {"Press START for install now", 150, 260, 408, kColourBlack, kAlignCentre},
                          {"Warning: mc0:/BOOT folder will be delete", 150, 282, 408, kColourDarkRed, kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
}

void optionScreen(GsDriver& context) {
  drawBackground(context, 2);
  char mode[64], language[64];
  // In the disc texts, cell (1, 4) is the "Video Mode: " label. The screen always shows "PAL FIX"
  // after it, whatever the settings hold.
  std::snprintf(mode, sizeof mode, "%sPAL FIX", TextTable[1][4]);
  // Indexes LanguageNames by the recorded language. This relies on loadConfig and setupLanguages
  // having run in startupProgram before any screen is drawn.
  std::snprintf(language, sizeof language, "%s%s", TextTable[2][4], LanguageNames[config->language]);
  const TextAt texts[] = {{"Set your option and press START\nto continue", 18, 237, 300, kColourBlack, kAlignLeft},
                          {TextTable[0][4], 259, 237, 475, kColourGreen, kAlignCentre},
                          {mode, 259, 269, 475, kColourBlack, kAlignCentre},
                          {language, 259, 301, 475, kColourBlack, kAlignCentre}};
  paintTexts(context, texts, std::size(texts));
}

void readyScreen(GsDriver& context) {
  drawBackground(context, 3);
  const TextAt texts[] = {{"Corvane 1.0 is ready for boot. Don't remove cd, at Corvane\nboot you can install application "
                           "from cd. Reset PS2 and boot in ZEV Mode.\n\nThank's for using my Corvane. Talvek",
                           18, 237, 456, kColourBlack, kAlignLeft}};
  paintTexts(context, texts, std::size(texts));
}

// The boot program's main menu layout with three applications, and the USB icon in
// the free room of the menu panel.
void menuScreen(GsDriver& context) {
  drawBackgroundImage(context, bootBackground);
  // Only the y coordinates go through scaleY; the x positions are used as given. The frame and its
  // inner bar use their own depths, kDepthFrames and kDepthThumb.
  context.gsPipe.rectLine(481, scaleY(145), 498, scaleY(296), kDepthFrames, kColourFrameWhite);
  context.gsPipe.rectFlat(484, scaleY(149), 495, scaleY(292), kDepthThumb, kColourThumbWhite);
  // The glyph image is uploaded before both drawGlyph calls of this frame.
  uploadGlyphImage(context);
  drawGlyph(context, kGlyphSelectionDot, 177, scaleY(152), 191, scaleY(166));
  drawGlyph(context, kGlyphUsbIcon, 95, scaleY(200), 152, scaleY(257));
  std::snprintf(menuFree, sizeof menuFree, "%iK free", freeKB);
  const TextAt texts[] = {{"REMOVE", 20, 148, 136, kColourBlack, kAlignLeft},
                          {"OPTION", 20, 168, 136, kColourBlack, kAlignLeft},
                          {"CREDITS", 20, 188, 136, kColourBlack, kAlignLeft},
                          {"Demo Application", 192, 152, 475, kColourGreen, kAlignLeft},
                          {"Second Title", 192, 170, 475, kColourBlack, kAlignLeft},
                          {"Third Title", 192, 188, 475, kColourBlack, kAlignLeft},
                          {"A description on the help line", 11, 343, 492, kColourBlack, kAlignLeft},
                          {menuFree, 52, 258, 500, kColourBlack, kAlignLeft},
                          {"Confirm", 37, 390, 245, kColourBlack, kAlignLeft},
                          {"Cancel / Return / Save", 276, 390, 500, kColourBlack, kAlignLeft}};
  paintTexts(context, texts, std::size(texts));
}

// Shows one screen until START is newly pressed.
void showUntilStart(GsDriver& context, void (*paint)(GsDriver&)) {
  // The pad is read before painting, so a frame in which START is newly pressed is not drawn.
  // Because pressed is set only on the read where a button becomes held, keeping START held does
  // not skip the next screen.
  for (;;) {
    if (readPadState() && (padState.pressed & PAD_START)) return;
    paint(context);
    endFrame(context);
  }
}

}  // namespace

int startupProgram() {
  // The order matters: RPC first, then the IOP reset and the ROM version read that sets the region
  // letter. Both sbv patches must come before loadModules, because without them no carried module
  // loads.
  SifInitRpc(0);
  resetIop();
  readRomVersion();
  sbv_patch_enable_lmb();
  sbv_patch_disable_prefix_check();
  // Settings are loaded before setupLanguages and the screens, since both read config.
  loadConfig();
  loadModules();
  CDVD_Init();
  CDVD_FlushCache();
  setupDevices();
  int type = 0, format = 0, result = 0;
  // mcGetInfo on port 0, slot 0 writes the free room into freeKB, and mcSync waits for the request
  // to finish before the figure is formatted.
  mcGetInfo(0, 0, &type, &freeKB, &format);
  mcSync(0, nullptr, &result);
  std::snprintf(freeText, sizeof freeText, "%i K\nFREE", freeKB);
  padInit(0);
  // If the port does not open, the program returns 0 without drawing anything.
  if (padPortOpen(0, 0, padPortBuffer) == 0) return 0;
  setupPad(0, 0);
  // Polls with no timeout until the controller reports stable or FINDCTP1, the same end condition
  // that waitPadStable is tested for.
  for (int state = padGetState(0, 0); state != PAD_STATE_STABLE && state != PAD_STATE_FINDCTP1;)
    state = padGetState(0, 0);
  setupLanguages();
  GsDriver context;
  setupDisplay(context);
  // The four layouts are shown in a fixed order, each one until a fresh START press.
  for (auto paint : {installScreen, optionScreen, readyScreen, menuScreen}) showUntilStart(context, paint);
  padPortClose(0, 0);
  padPortClose(1, 0);
  // Hands over to the program on the USB mass device. The return of 1 is reached only if the
  // starter comes back.
  startThroughStarter("mass:/APP.ELF");
  return 1;
}
