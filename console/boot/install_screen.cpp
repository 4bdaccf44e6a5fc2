#include <boot/install_screen.h>

#include <boot/application_folder.h>
#include <boot/card_lookup.h>
#include <boot/install_script.h>
#include <boot/installer.h>
#include <boot/main_menu.h>
#include <boot/media_watch.h>

#include <common/delay.h>
#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>
#include <common/settings.h>
#include <common/texts.h>

#include <cstdio>
#include <cstring>

int32_t scriptTop = 0;

namespace {

constexpr int kVisibleRows = 4;
constexpr int kRowHeight = 36;
constexpr int kColumnInstall = 3;

// Everything a pass draws besides the list: what the screen was opened with.
struct ScreenState {
  GsDriver& ctx;
  int32_t listCursor;
  int32_t menuCursor;
  const char* root;
};

void drawFrame(const ScreenState& screen, int32_t cursor) {
  drawBackground(screen.ctx);
  drawMenu(screen.ctx, screen.menuCursor, 0, screen.listCursor);
  drawScriptList(screen.ctx, cursor);
  endFrame(screen.ctx);
}

// The installed record the entry upgrades: the first one whose folder, a backslash and start
// file begin its start path (case-sensitive); installedCount when there is none.
int32_t upgradeTarget(const ScriptEntry& entry) {
  for (int32_t j = 0; j < config->installedCount; ++j) {
    const InstalledApp& app = config->apps[j];
    char installed[kScriptTextSize];
    std::snprintf(installed, sizeof installed, "%.*s/%.*s", static_cast<int>(sizeof app.folder), app.folder,
                  static_cast<int>(sizeof app.startFile), app.startFile);
    replaceChar(installed, '/', '\\');
    if (std::strncmp(entry.startPath, installed, std::strlen(installed)) == 0) return j;
  }
  return config->installedCount;
}

// Whether the application folder is on the card already: an upgrade's, or another application's.
CardLookup folderThere(const char* folder) {
  char path[kAppFolderPathSize];
  if (!applicationFolderPath(folder, path)) return kCardMissing;
  return lookUpCardFolder(path);
}

// Shows why an install is refused for a while; nothing on the card was touched.
void showRefusal(const ScreenState& screen, int32_t cursor, int32_t status) {
  ScriptEntry& entry = ScriptTable.entries[cursor];
  entry.status = status;
  drawFrame(screen, cursor);
  delayUnits(20);
  entry.status = kStatusNotInstalled;
}

void installEntry(const ScreenState& screen, int32_t cursor) {
  ScriptEntry& entry = ScriptTable.entries[cursor];
  entry.status = kStatusInstalling;
  const int32_t target = upgradeTarget(entry);
  if (target < config->installedCount) entry.status = kStatusUpgrading;
  // An entry that cannot be installed whole, or a new one for a full list, is refused before
  // anything is written, so no clean-up runs: on an upgrade it would delete the installed folder.
  // So is one whose folder the card cannot tell is there, which the clean-up would take for a
  // folder this install made.
  char folder[kScriptTextSize] = "";
  appendUntil(entry.startPath, '\\', folder, sizeof folder);
  const CardLookup folderBefore = folderThere(folder);
  int32_t refusal = checkScriptEntry(entry);
  if (refusal == 0 && target >= kMaxInstalledApps) refusal = kStatusListFull;
  if (refusal == 0 && folderBefore == kCardUnknown) refusal = kCopyUnwritable;
  if (refusal != 0) {
    showRefusal(screen, cursor, refusal);
    return;
  }
  drawFrame(screen, cursor);
  const bool folderWasThere = folderBefore == kCardThere;
  const int32_t result = installApplication(cursor, screen.root, target);
  if (result >= 0) {
    entry.status = kStatusInstalled;
    drawFrame(screen, cursor);
    delayUnits(10);
    return;
  }
  entry.status = result;
  drawFrame(screen, cursor);
  // The installer has deleted the files it created; a folder this install made goes too. One
  // that was there before stays with its files; what this install replaced in it stays
  // replaced, and the remove dialog clears an application left broken.
  if (!folderWasThere) removeApplicationFolder(folder);
  delayUnits(20);
  entry.status = kStatusNotInstalled;
}

void moveUp(int32_t& cursor) {
  if (cursor == scriptTop && cursor > 0) {
    --cursor;
    --scriptTop;
  } else if (cursor > 0) {
    --cursor;
  }
}

void moveDown(int32_t& cursor) {
  const int32_t last = ScriptTable.count - 1;
  if (cursor - scriptTop >= kVisibleRows - 1 && cursor < last) {
    ++cursor;
    ++scriptTop;
  } else if (cursor < last) {
    ++cursor;
  }
}

// The status text of an entry, with its colour; nullptr for a status without one.
const char* statusText(int32_t status, uint32_t& colour) {
  struct Row {
    int32_t status;
    int row;
    uint32_t colour;
  };
  static constexpr Row rows[] = {{kStatusNotInstalled, 1, kColourRed}, {kStatusInstalling, 2, kColourGreen},
                                 {kStatusInstalled, 4, kColourGreen},  {kStatusUpgrading, 3, kColourGreen},
                                 {kCopySourceMissing, 5, kColourRed},  {kCopyUnwritable, 6, kColourRed},
                                 {kCopyNoSpace, 7, kColourRed},        {kStatusListFull, 8, kColourRed},
                                 {kStatusTooManyFiles, 9, kColourRed}};
  for (const Row& row : rows) {
    if (row.status != status) continue;
    colour = row.colour;
    return TextTable[row.row][kColumnInstall];
  }
  return nullptr;
}

void printStatus(GsDriver& ctx, int32_t status, int y) {
  uint32_t colour = kColourBlack;
  if (const char* text = statusText(status, colour)) printText(ctx, text, 193, y, 475, colour, kAlignLeft);
}

void drawScrollBar(GsDriver& ctx, int32_t cursor) {
  ctx.gsPipe.rectLine(481, scaleY(145), 498, scaleY(296), kDepthFrames, kColourFrameWhite);
  const int32_t count = ScriptTable.count;
  if (count <= 0) return;
  const int32_t unit = 149 / count;
  const int32_t top = scaleY(scriptTop * unit + 149);
  int32_t bottom = top + (kVisibleRows + 1) * unit;
  if (cursor == count - 1 || scaleY((scriptTop + kVisibleRows + 1) * unit + 149) > scaleY(292)) bottom = scaleY(292);
  ctx.gsPipe.rectFlat(484, top, 495, bottom, kDepthThumb, kColourThumbWhite);
}

}  // namespace

int32_t drawScriptHeader(GsDriver& ctx, int32_t source) {
  uploadGlyphImage(ctx);
  if (source == kDeviceDisc) drawGlyph(ctx, kGlyphDiscIcon, 198, scaleY(190), 255, scaleY(247));
  if (source == kDeviceUsb) drawGlyph(ctx, kGlyphUsbIcon, 198, scaleY(190), 255, scaleY(247));
  uploadFont(ctx);
  printText(ctx, TextTable[0][kColumnInstall], 269, 214, 512, kColourBlack, kAlignLeft);
  return 0;
}

int32_t drawScriptList(GsDriver& ctx, int32_t cursor) {
  drawScrollBar(ctx, cursor);
  uploadFont(ctx);
  int selectedRow = 0;
  for (int i = 0; i < ScriptTable.count && i < kVisibleRows; ++i) {
    const int32_t e = scriptTop + i;
    if (e < 0 || e >= ScriptTable.count) break;
    const ScriptEntry& entry = ScriptTable.entries[e];
    const int y = 148 + kRowHeight * i;
    uploadFont(ctx);
    printText(ctx, entry.title, 193, y, 475, kColourBlack, kAlignLeft);
    if (e == cursor) {
      selectedRow = i;
      ctx.gsPipe.rectLine(176, scaleY(145 + kRowHeight * i), 479, scaleY(179 + kRowHeight * i), kDepthFrames,
                          kColourFrameWhite);
      printStatus(ctx, entry.status, y + 16);
      printText(ctx, entry.description, 11, 342, 492, kColourBlack, kAlignLeft);
    } else if (entry.status == kStatusNotInstalled || entry.status == kStatusInstalled) {
      printStatus(ctx, entry.status, y + 16);
    }
  }
  uploadGlyphImage(ctx);
  const int dotY = 152 + kRowHeight * selectedRow;
  drawGlyph(ctx, kGlyphSelectionDot, 177, scaleY(dotY), 191, scaleY(dotY + 14));
  return 0;
}

int32_t appInstallScreen(GsDriver& ctx, int32_t listCursor, int32_t menuCursor, int32_t source) {
  scriptTop = 0;
  int32_t cursor = 0;
  const ScreenState screen{ctx, listCursor, menuCursor, DeviceTable[source == kDeviceDisc ? kDeviceDisc : kDeviceUsb].root};
  drawBackground(ctx);
  drawMenu(ctx, menuCursor, 0, listCursor);
  drawScriptHeader(ctx, source);
  endFrame(ctx);
  delayUnits(10);
  readInstallScript(screen.root);
  for (;;) {
    if (readPadState()) {
      const uint32_t pressed = padState.pressed;
      if (pressed & PAD_UP) moveUp(cursor);
      if (pressed & PAD_DOWN) moveDown(cursor);
      if ((pressed & PAD_CROSS) && ScriptTable.count > 0) installEntry(screen, cursor);
      if (pressed & PAD_TRIANGLE) {
        listScrollTop = 0;
        return 0;
      }
    }
    refreshCard0Status();
    drawFrame(screen, cursor);
  }
}
