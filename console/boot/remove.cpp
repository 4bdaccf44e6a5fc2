// The remove dialog and the removal of an installed application from memory card 1.
#include <boot/application_folder.h>
#include <boot/installed_app.h>
#include <boot/main_menu.h>
#include <boot/remove.h>

#include <common/delay.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/texts.h>


#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kChoiceRemove = 0;
constexpr int32_t kChoiceLeave = 1;
constexpr int kRemovePause = 10;
constexpr int kTitleY = 216;

void titleOf(int32_t application, char (&title)[sizeof InstalledApp::title + 1]) {
  title[0] = 0;
  if (const InstalledApp* app = installedApp(application)) fieldText(app->title, title);
}

// Shows "Removing <title>" while the application is removed, and keeps it on the screen for
// the pause after. The application comes back when its removal could not be saved.
int32_t removeShown(GsDriver& context, int32_t application, int32_t menuPosition) {
  char title[sizeof InstalledApp::title + 1];
  titleOf(application, title);
  char message[kTextCellSize + sizeof title + 1];
  std::snprintf(message, sizeof message, "%s %s", TextTable[6][1], title);
  drawBackground(context);
  drawMenu(context, menuPosition, 0, application);
  // drawText leaves y unscaled, so in PAL FIX this line stands above the dialog's title.
  drawText(context, message, 192, kTitleY, 475, kColourRed, kAlignCentre);
  endFrame(context);
  const int removed = removeApplication(application);
  delayUnits(kRemovePause);
  if (removed < 0) return application;
  listScrollTop = 0;
  return 0;
}

}  // namespace

int32_t removeDialog(GsDriver& context, int32_t application, int32_t menuPosition, int32_t mode) {
  int32_t choice = kChoiceRemove;
  for (;;) {
    if (readPadState()) {
      const uint32_t pressed = padState.pressed;
      if ((pressed & PAD_LEFT) && choice == kChoiceLeave) choice = kChoiceRemove;
      if ((pressed & PAD_RIGHT) && choice == kChoiceRemove) choice = kChoiceLeave;
      if (pressed & PAD_CROSS) {
        if (choice == kChoiceLeave) return application;
        return removeShown(context, application, menuPosition);
      }
    }
    drawBackground(context);
    drawMenu(context, menuPosition, 0, application);
    drawRemoveDialog(context, choice, application, mode);
    endFrame(context);
  }
}

int drawRemoveDialog(GsDriver& context, int32_t choice, int32_t application, int32_t mode) {
  char title[sizeof InstalledApp::title + 1];
  titleOf(application, title);
  uploadFont(context);
  if (mode == kRemoveCorrupted) printText(context, TextTable[0][1], 192, 159, 475, kColourRed, kAlignLeft);
  printText(context, TextTable[1][1], 192, 179, 475, kColourBlack, kAlignLeft);
  printText(context, title, 192, kTitleY, 475, kColourRed, kAlignCentre);
  printText(context, TextTable[2][1], 242, 261, 342, choice == kChoiceRemove ? kColourGreen : kColourBlack,
            kAlignLeft);
  printText(context, TextTable[3][1], 353, 261, 453, choice == kChoiceLeave ? kColourGreen : kColourBlack,
            kAlignLeft);
  const int dotX = choice == kChoiceRemove ? 225 : 336;
  uploadGlyphImage(context);
  drawGlyph(context, kGlyphSelectionDot, dotX, scaleY(260), dotX + 14, scaleY(274));
  return 0;
}

int removeApplication(int32_t index) {
  const InstalledApp* app = installedApp(index);
  if (app == nullptr) return 0;
  char folder[sizeof app->folder + 1];
  fieldText(app->folder, folder);
  // The list is saved without the record before anything is deleted: a save that fails puts the
  // record back and leaves the folder, so that the settings file never names a deleted folder.
  static ConfigRecord before;
  before = *config;
  const int32_t later = config->installedCount - 1 - index;
  std::memmove(&config->apps[index], &config->apps[index + 1], static_cast<size_t>(later) * sizeof(InstalledApp));
  --config->installedCount;
  if (const int saved = saveConfig(); saved < 0) {
    *config = before;
    return saved;
  }
  // A record whose folder is not one plain name would make the deletion reach "mc0:/BOOT"
  // itself; its record is still taken out.
  removeApplicationFolder(folder);
  return 0;
}
