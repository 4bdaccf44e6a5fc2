// The option screen (centring, video mode, language), the centring screen and the credits,
// each drawn beside the main menu's column.
#include <boot/main_menu.h>
#include <boot/option_screens.h>

#include <common/delay.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/texts.h>

#include <cstdio>

namespace {

// Rows of the option screen and the length of drawOptions' rows array; selection values 0 to 2
// match the three constants below.
constexpr int kOptionRows = 3;
constexpr int32_t kOptionCentre = 0;
constexpr int32_t kOptionVideoMode = 1;
constexpr int32_t kOptionLanguage = 2;
// Left and right bounds of the column beside the menu; printInColumn centres every text between
// them.
constexpr int kColumnLeft = 174;
constexpr int kColumnRight = 475;
constexpr int kAfterCentringPause = 1;

// The credits: the author line, three empty lines and three lines of thanks.
constexpr const char* kCreditsText =
    "CORVANE 1.0 coded by Talvek\n"
    "\n\n\n"
    "Thanks to the open console SDK authors,\n"
    "to the UCL and USB driver projects\n"
    "and to every homebrew tester";

// Indexed by the video-mode value. Each format puts the translated label before the mode's name,
// so drawOptions checks the range before indexing.
const char* const kVideoModeFormats[] = {"%sAUTO", "%sNTSC", "%sPAL", "%sPAL FIX"};

// AUTO, NTSC, PAL, PAL FIX and round again; a value no mode has starts the round again.
int32_t nextVideoMode(int32_t mode) { return mode >= kVideoModeAuto && mode < kVideoModePalFix ? mode + 1 : 0; }

// Acts on the row under the cursor when CROSS is pressed. The centring row runs its own screen
// loop until TRIANGLE and then pauses one delay unit; the other rows change config at once.
void changeOption(GsDriver& context, int32_t selection, int32_t savedListPosition, int32_t menuPosition) {
  if (selection == kOptionCentre) {
    centerScreen(context, savedListPosition, menuPosition);
    delayUnits(kAfterCentringPause);
  } else if (selection == kOptionVideoMode) {
    // Cycles the mode and applies it at once, so the picture changes before the settings are saved
    // on leaving.
    config->videoMode = nextVideoMode(config->videoMode);
    applyVideoMode(context);
  } else {
    // Flips between language 0 and 1, and any other value becomes 0. buildTexts refills TextTable,
    // so the next frame is drawn in the new language.
    config->language = config->language == 0 ? 1 : 0;
    buildTexts();
  }
}

void printInColumn(GsDriver& context, const char* text, int y, uint32_t colour) {
  printText(context, text, kColumnLeft, y, kColumnRight, colour, kAlignCentre);
}

}  // namespace

// Runs until TRIANGLE and redraws the menu and options on every pass. Changes made here are
// written only by the saveConfig on the way out. Always 0.
int optionScreen(GsDriver& context, int32_t savedListPosition, int32_t menuPosition) {
  int32_t selection = kOptionCentre;
  for (;;) {
    if (readPadState()) {
      const uint32_t pressed = padState.pressed;
      if (pressed & PAD_TRIANGLE) {
        saveConfig();
        return 0;
      }
      // UP and DOWN wrap: UP on row 0 goes to row 2, and DOWN on row 2 goes to row 0. Both may act
      // in one pass.
      if (pressed & PAD_UP) selection = selection != 0 ? selection - 1 : kOptionLanguage;
      if (pressed & PAD_DOWN) selection = selection == kOptionLanguage ? 0 : selection + 1;
      // Acts on the selection as UP or DOWN has already moved it in the same pass.
      if (pressed & PAD_CROSS) changeOption(context, selection, savedListPosition, menuPosition);
    }
    drawBackground(context);
    drawMenu(context, menuPosition, 2, savedListPosition);
    drawOptions(context, selection);
    endFrame(context);
  }
}

// Moves the picture one step per newly pressed direction and applies each step at once. The
// offsets are not saved here, only when optionScreen exits. Always 0.
int centerScreen(GsDriver& context, int32_t savedListPosition, int32_t menuPosition) {
  struct Move {
    uint32_t button;
    // The ConfigRecord member the button changes, so one loop serves both axes.
    int32_t ConfigRecord::*offset;
    int32_t step;
  };
  static constexpr Move kMoves[] = {{PAD_UP, &ConfigRecord::displayY, -1},
                                    {PAD_DOWN, &ConfigRecord::displayY, 1},
                                    {PAD_LEFT, &ConfigRecord::displayX, -1},
                                    {PAD_RIGHT, &ConfigRecord::displayX, 1}};
  for (;;) {
    if (readPadState()) {
      for (const Move& move : kMoves) {
        if (!(padState.pressed & move.button)) continue;
        // No bounds are kept: repeated presses keep lowering or raising the offset.
        config->*move.offset += move.step;
        applyVideoMode(context);
      }
      // Checked after the moves, so a direction pressed together with TRIANGLE still takes effect.
      if (padState.pressed & PAD_TRIANGLE) return 0;
    }
    drawBackground(context);
    drawMenu(context, menuPosition, 2, savedListPosition);
    drawCentering(context);
    endFrame(context);
  }
}

// Shows the credits beside the menu, with the credits entry as the menu position, until TRIANGLE.
// Always 0.
int creditsScreen(GsDriver& context, int32_t savedListPosition) {
  for (;;) {
    if (readPadState() && (padState.pressed & PAD_TRIANGLE)) return 0;
    drawBackground(context);
    drawMenu(context, kMenuCredits, 2, savedListPosition);
    drawCredits(context);
    endFrame(context);
  }
}

int drawOptions(GsDriver& context, int32_t selection) {
  // Room for the label cell and a mode name; snprintf cuts anything longer.
  char videoMode[kTextCellSize + 8];
  const int32_t mode = config->videoMode;
  // A damaged settings file's mode has no name: the row shows its label alone.
  const bool known = mode >= kVideoModeAuto && mode <= kVideoModePalFix;
  // For example, mode PAL gives the label followed by "PAL". The label is passed as an argument
  // and is never used as the format.
  std::snprintf(videoMode, sizeof videoMode, known ? kVideoModeFormats[mode] : "%s", TextTable[1][4]);
  char language[kTextCellSize + kLanguageNameSize];
  std::snprintf(language, sizeof language, "%s%s", TextTable[2][4], languageName(config->language));
  const char* const rows[kOptionRows] = {TextTable[0][4], videoMode, language};
  uploadFont(context);
  for (int i = 0; i < kOptionRows; ++i)
    printInColumn(context, rows[i], 178 + 32 * i, i == selection ? kColourGreen : kColourBlack);
  return 0;
}

int drawCentering(GsDriver& context) {
  uploadFont(context);
  // Two fixed lines at y 178 and 210.
  printInColumn(context, TextTable[10][4], 178, kColourBlack);
  printInColumn(context, TextTable[4][4], 210, kColourBlack);
  return 0;
}

int drawCredits(GsDriver& context) {
  uploadFont(context);
  // One multi-line text starting at y 168; its empty lines are part of the string.
  printInColumn(context, kCreditsText, 168, kColourBlack);
  return 0;
}
