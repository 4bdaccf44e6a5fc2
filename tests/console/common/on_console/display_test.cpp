/*
 * Tests scaleY, setupDisplay, applyVideoMode and endFrame on a simulated console. PalFix stretches
 * vertical coordinates and gives a 512-line buffer. The video mode and region choose between 20 ms
 * and about 16.68 ms frames, and display offsets reach the graphics synthesizer unchanged. Those
 * offsets move the picture on the TV while the frame buffer stays put. endFrame always waits for
 * the next blank.
 */
#include <common/display.h>
#include <common/drawing.h>

#include <algorithm>
#include <climits>
#include <utility>

#include "console_fixture.h"

namespace {

using DisplayTest = OnConsole;

TEST_F(DisplayTest, ScaleYStretchesOnlyInPalFix) {
  struct Case {
    int32_t y, scaled;
  };
  // 448 stretches to 510; 0 and 1 stay, and 512, beyond the layout, is still stretched.
  const Case palFix[] = {{448, 510}, {237, 270}, {260, 296}, {282, 321}, {301, 343},
                         {50, 56},   {150, 170}, {0, 0},     {1, 1},     {512, 583}};
  record.videoMode = kVideoModePalFix;
  for (const Case& c : palFix) EXPECT_EQ(c.scaled, scaleY(c.y)) << c.y;
  // 4 and -1 lie outside the mode range, and like the plain modes they leave every y as it is.
  for (int32_t mode : {kVideoModeAuto, kVideoModeNtsc, kVideoModePal, 4, -1}) {
    record.videoMode = mode;
    for (const Case& c : palFix) EXPECT_EQ(c.y, scaleY(c.y)) << "mode " << mode;
  }
}

// Frame length in nanoseconds and buffer height after setupDisplay.
struct Picture {
  int64_t frameNs;
  int height;
};

// Right after setup one endFrame lasts a whole frame, because it waits for the next blank; the
// height is the buffer's.
Picture pictureAfterSetup() {
  GsDriver context;
  setupDisplay(context);
  const int64_t start = OnConsole::console().clock.now();
  endFrame(context);
  return {OnConsole::console().clock.now() - start, OnConsole::console().gs.mode().height};
}

TEST_F(DisplayTest, VideoModeChoosesBufferSizeAndTvSystem) {
  struct Case {
    int32_t mode;
    char region;
    int64_t frameNs;
    int height;
  };
  // Auto follows the region ('E' gives 20 ms), while a forced mode wins over it: PalFix on 'A'
  // still runs 20 ms frames with 512 lines.
  const Case cases[] = {{kVideoModeAuto, 'E', 20'000'000, 448}, {kVideoModeAuto, 'J', 16'683'333, 448},
                        {kVideoModeAuto, 'A', 16'683'333, 448}, {kVideoModeNtsc, 'E', 16'683'333, 448},
                        {kVideoModePal, 'J', 20'000'000, 448},  {kVideoModePalFix, 'A', 20'000'000, 512}};
  for (const Case& c : cases) {
    record.videoMode = c.mode;
    run([&c] {
      const Picture picture = pictureAfterSetup();
      EXPECT_NEAR(c.frameNs, picture.frameNs, 1) << c.mode << c.region;
      EXPECT_EQ(c.height, picture.height) << c.mode << c.region;
    }, c.region);
  }
}

TEST_F(DisplayTest, VideoModeOutsideRangeSetsNothingAndDisplayOffsetsPassUnchanged) {
  record.videoMode = 4;
  run([] {
    GsDriver context;
    // A mode set beforehand, 640 wide, shows that mode 4 leaves the display as it finds it.
    context.setDisplayMode(640, 480, 1, 2, GS_PSM_32, 2, GS_TV_NTSC, 1, 1, GS_ZSM_32);
    setupDisplay(context);
    EXPECT_EQ(640, console().gs.mode().width);
  });
  record.videoMode = kVideoModePal;
  // Values far out of any screen range still reach the display unchanged.
  record.displayX = -5;
  record.displayY = 4000;
  run([this] {
    GsDriver context;
    setupDisplay(context);
    EXPECT_EQ(-5, console().gs.mode().displayX);
    // A change to the record shows only after applyVideoMode reads it again.
    record.displayY = 61;
    applyVideoMode(context);
    EXPECT_EQ(61, console().gs.mode().displayY);
  });
}

TEST_F(DisplayTest, SwitchingFromPalFixToAutoGivesBack448Lines) {
  record.videoMode = kVideoModePalFix;
  run([this] {
    GsDriver context;
    setupDisplay(context);
    EXPECT_EQ(512, console().gs.mode().height);
    record.videoMode = kVideoModeAuto;
    applyVideoMode(context);
    EXPECT_EQ(448, console().gs.mode().height);
    // scaleY reads the record's mode at each call, so auto gives 448 back as it is.
    EXPECT_EQ(448, scaleY(448));
  });
}

TEST_F(DisplayTest, EndFrameWaitsForTheNextBlankNeverAPendingOne) {
  run([] {
    GsDriver context;
    setupDisplay(context);
    // 50 ms spans more than two blanks, yet each endFrame below moves the clock exactly one frame
    // on.
    console().clock.advance(50'000'000);  // a long pass: blanks went by meanwhile
    const uint64_t before = console().clock.frame();
    endFrame(context);
    EXPECT_EQ(before + 1, console().clock.frame());
    endFrame(context);
    EXPECT_EQ(before + 2, console().clock.frame());
  });
}

// Ends a frame holding one green point at (100, 50) on black.
void frameWithAPoint(GsDriver& context) {
  // With the depth test off both rectangles draw whatever the depth buffer holds; the second, one
  // point wide, covers only (100, 50).
  context.gsPipe.setDepthTest(0);
  context.gsPipe.rectFlat(0, 0, 512, 512, kDepthClear, kColourBlack);
  context.gsPipe.rectFlat(100, 50, 101, 51, kDepthClear, kColourGreen);
  endFrame(context);
}

uint32_t onTv(int x, int y) {
  GraphicsSynthesizer& gs = OnConsole::console().gs;
  // picture is what the TV shows after the display offsets, as against the buffer that shown
  // reads.
  return gs.picture()[static_cast<size_t>(y * gs.mode().width + x)];
}

TEST_F(DisplayTest, TheDefaultPositionShowsTheBufferAsItIsAndEachStepMovesItOnePoint) {
  struct Case {
    char region;
    int32_t mode, displayX, displayY;  // the settings' defaults for the region
  };
  for (const Case& c : {Case{'E', kVideoModePalFix, 140, 60}, Case{'A', kVideoModeAuto, 140, 110}}) {
    record.videoMode = c.mode;
    record.displayX = c.displayX;
    record.displayY = c.displayY;
    run([this] {
      GsDriver context;
      setupDisplay(context);
      frameWithAPoint(context);
      // At the region's default position the TV picture equals the buffer point for point.
      EXPECT_EQ(console().gs.displayed(), console().gs.picture());
      ++record.displayX;  // RIGHT on the centring screen
      applyVideoMode(context);
      frameWithAPoint(context);
      EXPECT_EQ(kColourGreen, onTv(101, 50));
      EXPECT_EQ(kColourBlack, onTv(100, 50));
      // Column 0 has nothing shifted into it after the one-point move.
      EXPECT_EQ(kColourBlack, onTv(0, 50));  // uncovered on the left
      record.displayY -= 2;  // UP twice
      applyVideoMode(context);
      frameWithAPoint(context);
      // Lowering displayY by 2 raises the point two rows, from 50 to 48.
      EXPECT_EQ(kColourGreen, onTv(101, 48));
      EXPECT_EQ(kColourGreen, shown(100, 50));  // the frame buffer itself does not move
    }, c.region);
  }
}

TEST_F(DisplayTest, APositionFarOutShowsABlackPicture) {
  record.videoMode = kVideoModePal;
  // Each pair puts the picture beyond the screen; even the int32 extremes must leave it all black.
  for (const auto& [x, y] : {std::pair{-1, 60}, std::pair{140, 5000}, std::pair{INT32_MIN, INT32_MAX}}) {
    record.displayX = x;
    record.displayY = y;
    run([] {
      GsDriver context;
      setupDisplay(context);
      frameWithAPoint(context);
      const std::vector<uint32_t>& picture = console().gs.picture();
      EXPECT_EQ(picture.size(), static_cast<size_t>(std::count(picture.begin(), picture.end(), kColourBlack)));
    });
  }
}

TEST_F(DisplayTest, EndFrameShowsTheFinishedBuffer) {
  run([] {
    GsDriver context;
    setupDisplay(context);
    context.gsPipe.setDepthTest(0);
    context.gsPipe.rectFlat(0, 0, 512, 448, kDepthClear, kColourGreen);
    // Drawing alone changes nothing on screen; the buffer shows only after endFrame.
    EXPECT_EQ(kColourBlack, shown(100, 100));
    endFrame(context);
    EXPECT_EQ(kColourGreen, shown(100, 100));
  });
}

}  // namespace
