// The boot program's start-up and its main-menu loop.
#include <boot/install_screen.h>
#include <boot/launch.h>
#include <boot/main_menu.h>
#include <boot/media_watch.h>
#include <boot/option_screens.h>
#include <boot/remove.h>
#include <boot/start_up.h>

#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/texts.h>

#include <sdk/fileio.h>
#include <sdk/pad.h>

#include <algorithm>

namespace {

// watchMedia polls the media once every 100 passes of the menu loop. The counter is checked before
// it is increased, so the first poll falls on pass 101, the next on pass 201.
constexpr int kPassesPerPoll = 100;

// The values are menu positions plus one, because CROSS on the menu stores cursor + 1. The menu's
// item order must therefore match this order.
enum PendingAction { kNoAction = 0, kActionRemove = 1, kActionOption = 2, kActionCredits = 3 };

// cursor is the position on whichever side has the focus. The saved positions hold each side's
// place while the other side is active. savedListPosition also names the application that REMOVE
// acts on and that stays highlighted while the menu has the focus.
struct MenuState {
  int32_t cursor = 0;
  int32_t focus = 1;  // 1 the menu, 0 the application list
  int32_t savedListPosition = 0;
  int32_t savedMenuPosition = 0;
  int32_t pendingAction = kNoAction;
  int32_t passCounter = 0;
  char startPath[kLaunchPathSize] = {};
};

int32_t lastApplication() { return config->installedCount - 1; }

// On the menu, the cursor wraps from the first item to kMenuCredits. On the list, a cursor at the
// top visible row drags the window up with it: with listScrollTop 3 and cursor 3, both become 2.
void moveUp(MenuState& s) {
  if (s.focus != 0) {
    s.cursor = s.cursor != 0 ? s.cursor - 1 : kMenuCredits;
  } else if (s.cursor == listScrollTop) {
    if (s.cursor > 0) listScrollTop = --s.cursor;
  } else if (s.cursor > 0) {
    --s.cursor;
  }
}

// On the list, a cursor on the last visible row (cursor - listScrollTop equal to kListRows - 1)
// scrolls the window down with it, but never past the last application. On the menu, the cursor
// wraps from kMenuCredits back to 0.
void moveDown(MenuState& s) {
  if (s.focus != 0) {
    s.cursor = s.cursor == kMenuCredits ? 0 : s.cursor + 1;
  } else if (s.cursor - listScrollTop >= kListRows - 1 && s.cursor < lastApplication()) {
    ++s.cursor;
    ++listScrollTop;
  } else if (s.cursor < lastApplication()) {
    ++s.cursor;
  }
}

// CROSS on an application: start it, or offer its removal when its start file is gone.
void startApplication(GsDriver& context, MenuState& s) {
  // The start file is opened only to test that it is there. When it is not, removeDialog with
  // kRemoveCorrupted offers removal and returns the new cursor.
  makeLaunchPath(s.cursor, s.startPath);
  const int file = fioOpen(s.startPath, FIO_RDONLY);
  if (file < 0) {
    s.cursor = removeDialog(context, s.cursor, s.cursor, kRemoveCorrupted);
    return;
  }
  fioClose(file);
  // launchLoader comes back only when the starter cannot be run, and the menu then goes on as
  // before.
  launchLoader(context, s.startPath, s.startPath);
}

// With no applications, the focus stays on the menu.
void switchSide(MenuState& s) {
  if (config->installedCount <= 0) return;
  if (s.focus != 0) {
    s.savedMenuPosition = s.cursor;
    s.focus = 0;
    s.cursor = s.savedListPosition;
  } else {
    s.savedListPosition = s.cursor;
    s.focus = 1;
    s.cursor = s.savedMenuPosition;
  }
}

// Every button pressed in one frame is handled, in the order up, down, CROSS, then the side
// switch.
void actOnButtons(GsDriver& context, MenuState& s) {
  const uint32_t pressed = padState.pressed;
  if (pressed & PAD_UP) moveUp(s);
  if (pressed & PAD_DOWN) moveDown(s);
  if (pressed & PAD_CROSS) {
    if (s.focus != 0)
      s.pendingAction = s.cursor + 1;
    else
      startApplication(context, s);
  }
  if (pressed & (PAD_LEFT | PAD_RIGHT)) switchSide(s);
}

// The positions that name an application stay inside the list, also when its last
// application was removed while the list had the focus and applications came back later.
void keepInsideList(MenuState& s) {
  // last is at least 0 so the clamp range stays valid when the list is empty. With no
  // applications, the focus is forced back to the menu.
  const int32_t last = std::max(lastApplication(), 0);
  if (config->installedCount <= 0) s.focus = 1;
  s.savedListPosition = std::clamp(s.savedListPosition, 0, last);
  if (s.focus == 0) s.cursor = std::clamp(s.cursor, 0, last);
}

// A disc or USB source with something to install opens the install screen with both saved
// positions.
void watchMedia(GsDriver& context, MenuState& s) {
  if (s.passCounter == kPassesPerPoll) {
    const int32_t source = pollMedia(context);
    if (source == kDeviceDisc || source == kDeviceUsb)
      appInstallScreen(context, s.savedListPosition, s.savedMenuPosition, source);
    s.passCounter = 0;
  }
  ++s.passCounter;
}

// The action runs after this frame's list and menu are drawn. It is cleared whatever it was, so
// each CROSS acts once. Removal is offered only while applications exist.
void carryOutPendingAction(GsDriver& context, MenuState& s) {
  switch (s.pendingAction) {
    case kActionRemove:
      if (config->installedCount > 0)
        s.savedListPosition = removeDialog(context, s.savedListPosition, s.savedMenuPosition, kRemovePlain);
      break;
    case kActionOption:
      optionScreen(context, s.savedListPosition, s.cursor);
      break;
    case kActionCredits:
      creditsScreen(context, s.savedListPosition);
      break;
    default:
      break;
  }
  s.pendingAction = kNoAction;
}

[[noreturn]] void runMainMenu(GsDriver& context) {
  MenuState s;
  // The menu starts on the list when applications are installed, and otherwise on the menu.
  s.focus = config->installedCount == 0 ? 1 : 0;
  for (;;) {
    if (readPadState()) actOnButtons(context, s);
    keepInsideList(s);
    watchMedia(context, s);
    drawBackground(context);
    drawAppList(context, s.cursor, s.focus, s.savedListPosition);
    drawMenu(context, s.cursor, s.focus, s.savedListPosition);
    carryOutPendingAction(context, s);
    endFrame(context);
  }
}

}  // namespace

// mainMenu returns only when startConsole fails; runMainMenu never returns.
int mainMenu() {
  if (!startConsole()) return 0;
  GsDriver context;
  setupDisplay(context);
  setupLanguages();
  runMainMenu(context);
}
