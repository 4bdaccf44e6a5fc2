/*
 * Draws with the shared drawing module on a simulated console and reads the displayed buffer back.
 * Backgrounds match the carried images point for point, and PalFix stretches them to 510 lines.
 * printText moves text down by scaleY while drawText does not, and centring and line feeds follow
 * the carried font. clearScreen blends by the level's low byte, and texts drawn without a loaded
 * font leave no ink.
 */
#include <common/display.h>
#include <common/drawing.h>

#include <carried_assets.h>

#include <cstring>

#include "console_fixture.h"

namespace {

using DrawingTest = OnConsole;

uint32_t imageTexel(const unsigned char* iif1, int u, int v) {
  uint32_t texel;
  // The texels start after a 16-byte header and run 512 to a row, 4 bytes each: (u 2, v 1) lies at
  // 16 + 514 * 4 = 2072. memcpy avoids an unaligned read.
  std::memcpy(&texel, iif1 + 16 + (static_cast<size_t>(v) * 512 + static_cast<size_t>(u)) * 4, 4);
  return texel;
}

// Alpha 0x80; the checks compare only the low 24 colour bits.
constexpr uint32_t kWhite = 0x80FFFFFF;

// First row from top at which column x shows colour, or -1.
int firstRowShowing(int x, uint32_t colour) {
  for (int y = 0; y < OnConsole::console().gs.mode().height; ++y)
    if (OnConsole::shown(x, y) == colour) return y;
  return -1;
}

// First row at which any column of [x1, x2) shows ink on the white frame, or -1.
int firstInkedRow(int x1, int x2) {
  for (int y = 0; y < OnConsole::console().gs.mode().height; ++y)
    for (int x = x1; x < x2; ++x)
      if ((OnConsole::shown(x, y) & 0xFFFFFF) != (kWhite & 0xFFFFFF)) return y;
  return -1;
}

// First column at which any row of [y1, y2) shows ink, or -1.
int firstInkedColumn(int y1, int y2) {
  for (int x = 0; x < OnConsole::console().gs.mode().width; ++x)
    for (int y = y1; y < y2; ++y)
      if ((OnConsole::shown(x, y) & 0xFFFFFF) != (kWhite & 0xFFFFFF)) return x;
  return -1;
}

// Clears the frame to white with the depth test off and switches it on again.
void whiteFrame(GsDriver& context) {
  // The white clear must overwrite whatever depth is stored; the depth test goes back on so later
  // drawing obeys depth again.
  context.gsPipe.setDepthTest(0);
  context.gsPipe.rectFlat(0, 0, 512, 512, kDepthClear, kWhite);
  context.gsPipe.setDepthTest(1);
}

TEST_F(DrawingTest, BackgroundFillsTheLayoutAndPalFixStretchesItTo510Lines) {
  for (int32_t mode : {kVideoModeAuto, kVideoModePalFix}) {
    record.videoMode = mode;
    run([mode] {
      GsDriver context;
      setupDisplay(context);
      drawBackground(context, 1);
      endFrame(context);
      for (int x : {0, 200, 511}) {
        EXPECT_EQ(imageTexel(discBackground1, x, 0), shown(x, 0));
        if (mode == kVideoModePalFix) {
          EXPECT_EQ(imageTexel(discBackground1, x, 447), shown(x, 509));
          EXPECT_EQ(imageTexel(discBackground1, x, 224), shown(x, 255));  // 255.5 * 448 / 510 = 224.4
          // The last two of the 512 lines stay black, below the stretched 510.
          EXPECT_EQ(kColourBlack, shown(x, 510));
          EXPECT_EQ(kColourBlack, shown(x, 511));
        } else {
          EXPECT_EQ(imageTexel(discBackground1, x, 447), shown(x, 447));
        }
      }
    });
  }
}

TEST_F(DrawingTest, EachBackgroundNumberDrawsItsImage) {
  run([] {
    GsDriver context;
    setupDisplay(context);
    const unsigned char* images[] = {discBackground1, discBackground2, discBackground3};
    for (int number = 1; number <= 3; ++number) {
      drawBackground(context, number);
      endFrame(context);
      bool same = true;
      // A grid of every 7th row and every 5th column is compared rather than every point.
      for (int y = 0; y < 448; y += 7)
        for (int x = 0; x < 512; x += 5) same = same && shown(x, y) == imageTexel(images[number - 1], x, y);
      EXPECT_TRUE(same) << number;
    }
  });
}

TEST_F(DrawingTest, PrintedTextsAreScaledButDrawTextIsNot) {
  record.videoMode = kVideoModePalFix;
  run([] {
    GsDriver context;
    setupDisplay(context);
    whiteFrame(context);
    uploadFont(context);
    printText(context, "I", 100, 200, 300, kColourBlack, kAlignLeft);
    drawText(context, "I", 300, 200, 500, kColourBlack, kAlignLeft);
    endFrame(context);
    const int scaled = firstInkedRow(100, 104);
    const int unscaled = firstInkedRow(300, 304);
    EXPECT_GE(unscaled, 200);
    EXPECT_LT(unscaled, 216);
    // Under PalFix, scaleY(200) - 200 is the whole difference between the two texts' top rows.
    EXPECT_EQ(scaleY(200) - 200, scaled - unscaled);
  });
}

TEST_F(DrawingTest, CentredPrintAndLineFeedWithTheCarriedFont) {
  run([] {
    GsDriver context;
    setupDisplay(context);
    whiteFrame(context);
    uploadFont(context);
    // "I" is 4 wide: centred between 0 and 100 each line starts at 48.
    printText(context, "I\nI", 0, 100, 100, kColourDarkRed, kAlignCentre);
    printText(context, "I", 0, 200, 100, kColourDarkRed, kAlignLeft);
    endFrame(context);
    // The centred column is sought over both lines' rows, 100 to 132, and the left one over 200 to
    // 216.
    const int centred = firstInkedColumn(100, 132);
    const int left = firstInkedColumn(200, 216);
    EXPECT_EQ(48, centred - left);
    const int top = firstInkedRow(0, 100);
    EXPECT_GE(top, 100);
    // Nothing green shows anywhere in the centred column.
    EXPECT_EQ(-1, firstRowShowing(centred, kColourGreen));
    int second = -1;  // the second line's first inked row
    for (int y = top + 1; y < 140 && second < 0; ++y)
      if ((shown(centred, y) & 0xFFFFFF) != 0xFFFFFF && (shown(centred, y - 1) & 0xFFFFFF) == 0xFFFFFF) second = y;
    EXPECT_EQ(top + 16, second);
  });
}

TEST_F(DrawingTest, ClearScreenBlendsBlackByItsLevelsLowByte) {
  struct Case {
    int level;
    uint32_t expected;
  };
  // Only the low byte counts: 0x180 acts as 0x80, which gives full black, while 0x40 turns white
  // to 0x7F7F7F.
  const Case cases[] = {{0, kWhite}, {0x80, kColourBlack}, {0x180, kColourBlack}, {0x40, 0x407F7F7F}};
  run([&cases] {
    GsDriver context;
    setupDisplay(context);
    for (const Case& c : cases) {
      whiteFrame(context);
      clearScreen(context, c.level);
      endFrame(context);
      EXPECT_EQ(c.expected & 0x00FFFFFF, shown(10, 10) & 0x00FFFFFF) << c.level;
    }
  });
}

TEST_F(DrawingTest, TextsBeforeSetupFontAreNotDrawn) {
  run([] {
    GsDriver context;
    context.gsPipe.setDepthTest(0);
    context.gsPipe.rectFlat(0, 0, 512, 512, kDepthClear, kWhite);
    // Resets the global font, so no font texture is loaded before drawText.
    font = GsFont{};
    drawText(context, "MMMM", 0, 0, 500, kColourBlack, kAlignLeft);
    endFrame(context);
    EXPECT_EQ(-1, firstInkedRow(0, 60));
  });
}

}  // namespace
