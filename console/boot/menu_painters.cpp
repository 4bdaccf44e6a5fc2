// The main menu's two painters: the menu column with its help line, free space and captions
// (drawn by every screen of the boot program), and the application list.
#include <boot/installed_app.h>
#include <boot/main_menu.h>

#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/settings.h>
#include <common/texts.h>

#include <cstdio>

// Moved by the main menu's list, drawn here.
int32_t listScrollTop = 0;

namespace {

// The captions are TextTable rows 0 to 2, one per menu item, 20 pixels apart.
constexpr int kMenuItems = 3;
constexpr int kHelpLineY = 343;

// Scroll bar: the track's frame and the range the thumb moves in.
constexpr int kTrackTop = 149;
constexpr int kTrackBottom = 292;
// The track length is divided by the application count to give one step of the thumb.
constexpr int kTrackLength = 149;

// The REMOVE help line: the selected application's title, or "app" with an empty list.
void printRemoveHelp(GsDriver& context, int32_t listPosition) {
  // The buffer is one byte longer than the title field, so a title that fills the whole field
  // still gets its terminating zero.
  char title[sizeof InstalledApp::title + 1] = "app";
  if (const InstalledApp* app = installedApp(listPosition)) fieldText(app->title, title);
  char help[kTextCellSize + sizeof title];
  std::snprintf(help, sizeof help, TextTable[3][0], title);
  printText(context, help, 11, kHelpLineY, 492, kColourBlack, kAlignLeft);
}

void drawScrollBar(GsDriver& context, int32_t cursor) {
  const int32_t count = config->installedCount;
  context.gsPipe.rectLine(481, scaleY(145), 498, scaleY(296), kDepthFrames, kColourFrameWhite);
  // count is at least 1 here, since drawAppList returns earlier on an empty list. Example: 10
  // applications give a unit of 14, and with listScrollTop 2 the thumb starts at scaleY(177).
  const int32_t unit = kTrackLength / count;
  const int32_t top = scaleY(kTrackTop + listScrollTop * unit);
  // The thumb covers kListRows + 1 units. It runs to the track bottom when the cursor is on the
  // last application, or when it would otherwise reach past kTrackBottom.
  int32_t bottom = top + (kListRows + 1) * unit;
  if (cursor == count - 1 || scaleY(kTrackTop + (listScrollTop + kListRows + 1) * unit) > scaleY(kTrackBottom))
    bottom = scaleY(kTrackBottom);
  context.gsPipe.rectFlat(484, top, 495, bottom, kDepthThumb, kColourThumbWhite);
}

}  // namespace

int drawMenu(GsDriver& context, int32_t selection, int32_t focus, int32_t listPosition) {
  const bool highlight = focus != 0;
  // With an empty list, REMOVE is never drawn green, even when it is selected.
  const bool removeInactive = selection == kMenuRemove && config->installedCount == 0;
  uploadFont(context);
  for (int i = 0; i < kMenuItems; ++i) {
    const bool green = highlight && i == selection && !removeInactive;
    printText(context, TextTable[i][0], 20, 148 + 20 * i, green ? 135 : 136, green ? kColourGreen : kColourBlack,
              kAlignLeft);
  }
  // REMOVE's help line shows the selected application's title. OPTION and CREDITS each take the
  // text row 3 + selection.
  if (highlight) {
    if (selection == kMenuRemove)
      printRemoveHelp(context, listPosition);
    else if (selection == kMenuOption || selection == kMenuCredits)
      printText(context, TextTable[3 + selection][0], 11, kHelpLineY, 492, kColourBlack, kAlignLeft);
  }
  char freeSpace[32];
  // The free space of card 1 comes from the device table, which pollMedia refreshes.
  std::snprintf(freeSpace, sizeof freeSpace, "%iK free", static_cast<int>(DeviceTable[kDeviceCard1].freeKB));
  printText(context, freeSpace, 52, 258, 500, kColourBlack, kAlignLeft);
  printText(context, TextTable[7][0], 37, 390, 245, kColourBlack, kAlignLeft);
  printText(context, TextTable[8][0], 276, 390, 500, kColourBlack, kAlignLeft);
  // The selection dot is drawn only while the menu has the focus, on the selected caption's row.
  if (highlight) {
    uploadGlyphImage(context);
    drawGlyph(context, kGlyphSelectionDot, 5, scaleY(148 + 20 * selection), 19, scaleY(162 + 20 * selection));
  }
  return 0;
}

int drawAppList(GsDriver& context, int32_t cursor, int32_t focus, int32_t savedListPosition) {
  const int32_t count = config->installedCount;
  uploadFont(context);
  // An empty list shows only a message, which also keeps drawScrollBar from dividing by zero.
  if (count < 1) {
    printText(context, TextTable[6][0], 269, 214, 512, kColourDarkRed, kAlignLeft);
    return 0;
  }
  drawScrollBar(context, cursor);
  // The application is highlighted at the cursor when the list has the focus, and otherwise at the
  // saved list position. This keeps the chosen application green while the menu is used.
  const int32_t highlighted = focus == 0 ? cursor : savedListPosition;
  int selectedRow = 0;
  // At most kListRows titles are drawn from listScrollTop on, stopping at the last application.
  for (int i = 0; i < kListRows && listScrollTop + i < count; ++i) {
    const int32_t r = listScrollTop + i;
    const InstalledApp& app = config->apps[r];
    char title[sizeof app.title + 1];
    fieldText(app.title, title);
    printText(context, title, 192, 152 + 18 * i, 475, r == highlighted ? kColourGreen : kColourBlack, kAlignLeft);
    // The description takes the help line only while the list has the focus. drawMenu writes that
    // line only while the menu has it, so the two never overlap.
    if (r == highlighted && focus == 0) {
      char description[sizeof app.description + 1];
      fieldText(app.description, description);
      printText(context, description, 11, kHelpLineY, 492, kColourBlack, kAlignLeft);
      selectedRow = i;
    }
  }
  if (focus == 0) {
    uploadGlyphImage(context);
    drawGlyph(context, kGlyphSelectionDot, 177, scaleY(152 + 18 * selectedRow), 191, scaleY(166 + 18 * selectedRow));
  }
  return 0;
}
