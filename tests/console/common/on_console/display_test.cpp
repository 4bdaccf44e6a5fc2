#include <common/display.h>
#include <common/drawing.h>

#include "console_fixture.h"

namespace {

using DisplayTest = OnConsole;

TEST_F(DisplayTest, ScaleYStretchesOnlyInPalFix) {
  struct Case {
    int32_t y, scaled;
  };
  const Case palFix[] = {{448, 510}, {237, 270}, {260, 296}, {282, 321}, {301, 343},
                         {50, 56},   {150, 170}, {0, 0},     {1, 1},     {512, 583}};
  record.videoMode = kVideoModePalFix;
  for (const Case& c : palFix) EXPECT_EQ(c.scaled, scaleY(c.y)) << c.y;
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
    context.setDisplayMode(640, 480, 1, 2, GS_PSM_32, 2, GS_TV_NTSC, 1, 1, GS_ZSM_32);
    setupDisplay(context);
    EXPECT_EQ(640, console().gs.mode().width);
  });
  record.videoMode = kVideoModePal;
  record.displayX = -5;
  record.displayY = 4000;
  run([this] {
    GsDriver context;
    setupDisplay(context);
    EXPECT_EQ(-5, console().gs.mode().displayX);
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
    EXPECT_EQ(448, scaleY(448));
  });
}

TEST_F(DisplayTest, EndFrameWaitsForTheNextBlankNeverAPendingOne) {
  run([] {
    GsDriver context;
    setupDisplay(context);
    console().clock.advance(50'000'000);  // a long pass: blanks went by meanwhile
    const uint64_t before = console().clock.frame();
    endFrame(context);
    EXPECT_EQ(before + 1, console().clock.frame());
    endFrame(context);
    EXPECT_EQ(before + 2, console().clock.frame());
  });
}

TEST_F(DisplayTest, EndFrameShowsTheFinishedBuffer) {
  run([] {
    GsDriver context;
    setupDisplay(context);
    context.gsPipe.setDepthTest(0);
    context.gsPipe.rectFlat(0, 0, 512, 448, kDepthClear, kColourGreen);
    EXPECT_EQ(kColourBlack, shown(100, 100));
    endFrame(context);
    EXPECT_EQ(kColourGreen, shown(100, 100));
  });
}

}  // namespace
