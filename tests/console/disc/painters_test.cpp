// Every painter against its texts, positions, colours and alignments, printed here one by one
// with the console's font: the frames must be the same to the point.
#include <disc/install_boot.h>
#include <disc/painters.h>

#include <common/display.h>
#include <common/drawing.h>
#include <common/texts.h>

#include <vector>

#include "disc_console.h"
#include "run/console.h"

namespace {

// One expected print. x1 and x2 bound the text horizontally, y is given before scaleY is applied,
// and alignment is kLeft or kCentre.
struct Text {
  const char* text;
  int x1, y, x2;
  uint32_t colour;
  int alignment;
};

// A painter, the record settings it is drawn under, and the prints that must reproduce its frame
// exactly.
struct Case {
  const char* name;
  int32_t videoMode;
  int32_t language;
  std::function<void(GsDriver&)> painter;
  std::vector<Text> texts;
};

// Colour and alignment values as passed to font.print; the expected prints only match when they
// use the same values the painters draw with.
constexpr uint32_t kBlack = 0x80000000, kGreen = 0x800B5005, kDarkRed = 0x800000C4;
constexpr int kLeft = 1, kCentre = 2;

// Draws the same background before draw and ends the frame after it, then reads back what the
// console displays. Two frames made this way differ only by what draw printed.
std::vector<uint32_t> frameOf(GsDriver& context, const std::function<void(GsDriver&)>& draw) {
  drawBackground(context, 2);
  draw(context);
  endFrame(context);
  return Console::current().gs.displayed();
}

using PaintersTest = DiscConsole;

TEST_F(PaintersTest, EachPainterPrintsItsTextsWhereAndHowTheScreenShowsThem) {
  const Case cases[] = {
      {"prompt", kVideoModeAuto, 0, [](GsDriver& c) { drawInstallPrompt(c); },
       {{"8000 K\nFREE", 59, 239, 300, kBlack, kLeft},
        {"Corvane required 280k for install", 150, 237, 408, kBlack, kCentre},
        {"Press START for install now", 150, 260, 408, kBlack, kCentre},
        {"Warning: mc0:/BOOT folder will be delete", 150, 282, 408, kDarkRed, kCentre}}},
      {"installing", kVideoModePalFix, 0, [](GsDriver& c) { drawInstalling(c, "Some text"); },
       {{"8000 K\nFREE", 59, 239, 300, kBlack, kLeft},
        {"INSTALLING...", 150, 237, 408, kGreen, kCentre},
        {"Some text", 150, 260, 408, kBlack, kCentre}}},
      {"error", kVideoModeAuto, 0, [](GsDriver& c) { drawInstallError(c, "First", "Second"); },
       {{"8000 K\nFREE", 59, 239, 300, kBlack, kLeft},
        {"!! ERROR !!", 150, 237, 408, kDarkRed, kCentre},
        {"First", 150, 260, 408, kBlack, kCentre},
        {"Second", 150, 282, 408, kDarkRed, kCentre}}},
      {"options on the centre item, PAL FIX", kVideoModePalFix, 0, [](GsDriver& c) { drawOptions(c, 0); },
       {{"Set your option and press START\nto continue", 18, 237, 300, kBlack, kLeft},
        {"Center Screen", 259, 237, 475, kGreen, kCentre},
        {"Video Mode: PAL FIX", 259, 269, 475, kBlack, kCentre},
        {"Language: ITALIANO", 259, 301, 475, kBlack, kCentre}}},
      {"options on the video mode, NTSC", kVideoModeNtsc, 1, [](GsDriver& c) { drawOptions(c, 1); },
       {{"Set your option and press START\nto continue", 18, 237, 300, kBlack, kLeft},
        {"Center Screen", 259, 237, 475, kBlack, kCentre},
        {"Video Mode: NTSC", 259, 269, 475, kGreen, kCentre},
        {"Language: ENGLISH", 259, 301, 475, kBlack, kCentre}}},
      {"options on the language, PAL", kVideoModePal, 0, [](GsDriver& c) { drawOptions(c, 2); },
       {{"Set your option and press START\nto continue", 18, 237, 300, kBlack, kLeft},
        {"Center Screen", 259, 237, 475, kBlack, kCentre},
        {"Video Mode: PAL", 259, 269, 475, kBlack, kCentre},
        {"Language: ITALIANO", 259, 301, 475, kGreen, kCentre}}},
      {"options, AUTO", kVideoModeAuto, 1, [](GsDriver& c) { drawOptions(c, 0); },
       {{"Set your option and press START\nto continue", 18, 237, 300, kBlack, kLeft},
        {"Center Screen", 259, 237, 475, kGreen, kCentre},
        {"Video Mode: AUTO", 259, 269, 475, kBlack, kCentre},
        {"Language: ENGLISH", 259, 301, 475, kBlack, kCentre}}},
      {"centring", kVideoModePalFix, 0, [](GsDriver& c) { drawCentering(c); },
       {{"Center Screen", 259, 237, 475, kBlack, kCentre},
        {"Use DPAD for center creen", 259, 269, 475, kBlack, kCentre}}},
      {"ready", kVideoModeAuto, 1, [](GsDriver& c) { drawReady(c); },
       {{"Corvane 1.0 is ready for boot. Don't remove cd, at Corvane\nboot you can install application from cd. "
         "Reset PS2 and boot in ZEV Mode.\n\nThank's for using my Corvane. Talvek",
         18, 237, 456, kBlack, kLeft}}},
  };
  for (const Case& c : cases) {
    // Starts each case from a default record, so the video mode or language of the previous case
    // does not leak in.
    record = ConfigRecord{};
    record.videoMode = c.videoMode;
    record.language = c.language;
    // The free-space line shows this as "8000 K\nFREE" in the cases that carry it.
    cardFreeKB = 8000;
    run([&c] {
      // Loads the texts the painters pick by record.language; on the options screen, 0 gives
      // ITALIANO and 1 gives ENGLISH.
      setupLanguages();
      GsDriver context;
      setupDisplay(context);
      const std::vector<uint32_t> painted = frameOf(context, c.painter);
      const std::vector<uint32_t> expected = frameOf(context, [&c](GsDriver& context) {
        // The expected side uploads the font itself, then prints each Text with its y passed
        // through scaleY for the current display setup.
        uploadFont(context);
        for (const Text& t : c.texts) font.print(t.x1, t.x2, scaleY(t.y), 3, t.colour, t.alignment, t.text);
      });
      // EXPECT_TRUE keeps gtest from printing both pixel vectors on a mismatch; the case name
      // identifies the failure instead.
      EXPECT_TRUE(painted == expected) << c.name;
      // Guards against a pass where neither side drew anything, for instance when the font prints
      // nothing at all.
      EXPECT_NE(frameOf(context, [](GsDriver&) {}), painted) << c.name;
    });
  }
}

TEST_F(PaintersTest, TheFreeSpaceTextShowsTheLastMeasurementAsASignedNumber) {
  run([] {
    setupLanguages();
    GsDriver context;
    setupDisplay(context);
    // -1 must show as "-1 K", so the text comes from the signed value. 279 is just below the 280
    // KB the install asks for.
    for (int32_t free : {0, 279, -1}) {
      cardFreeKB = free;
      // The error screen with empty lines leaves only the free-space text and the heading to
      // compare.
      const std::vector<uint32_t> painted = frameOf(context, [](GsDriver& c) { drawInstallError(c, "", ""); });
      const std::string text = std::to_string(free) + " K\nFREE";
      const std::vector<uint32_t> expected = frameOf(context, [&text](GsDriver& c) {
        uploadFont(c);
        font.print(59, 300, 239, 3, kBlack, kLeft, text.c_str());
        font.print(150, 408, 237, 3, kDarkRed, kCentre, "!! ERROR !!");
      });
      EXPECT_TRUE(painted == expected) << free;
    }
  });
}

}  // namespace
