/*
 * Tests the console's GsKit driver inside runProgram, with a headless console whose graphics and
 * clock the checks read directly. Each test body runs as the program and drives GsDriver, GsFont
 * and the draw pipe; endFrame ends every frame, and shown reads the pixel on screen. The checks
 * cover display modes and field rate, double buffering, snapshot files, and font printing.
 */
#include <sdk/gskit.h>
#include <sdk/hardware.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "run/console.h"
#include "run/run_program.h"
#include "temp_folder.h"

namespace {

// A BFNT font whose every glyph is a solid white cell and every advance 8.
std::vector<unsigned char> solidFont() {
  // 288 bytes of header come first: 32 of header words, then 256 one-byte advances. Then come the
  // 256×256 texels of four bytes each.
  std::vector<unsigned char> font(288 + 256 * 256 * 4, 0);
  const uint32_t header[8] = {0x544E4642, 256, 256, 0, 16, 16, 16, 16};
  std::memcpy(font.data(), header, sizeof header);
  std::memset(font.data() + 32, 8, 256);
  // Every texel is white with alpha 0x80, so a printed glyph comes out in the colour asked for.
  for (size_t i = 288; i < font.size(); i += 4) font[i] = font[i + 1] = font[i + 2] = 0xFF, font[i + 3] = 0x80;
  return font;
}

ConsoleOptions headless(const TempFolder& folder) {
  ConsoleOptions o;
  o.stateFolder = folder.path().string();
  o.display = DisplayChoice::Headless;
  o.frameLimit = 100;
  return o;
}

// Ends a frame the way a program does: it sends what is queued and marks the draw buffer done. It
// writes back only the VSINT bit and spins until the register shows it again, so each call uses up
// one field of console time. Then it swaps the shown and drawn buffers.
void endFrame(GsDriver& driver) {
  driver.gsPipe.flush();
  driver.drawBufferComplete();
  hwWrite64(GS_CSR_ADDRESS, hwRead64(GS_CSR_ADDRESS) & GS_CSR_VSINT);
  while (!(hwRead64(GS_CSR_ADDRESS) & GS_CSR_VSINT)) {
  }
  driver.displayNextBuffer();
  driver.drawNextBuffer();
}

// Reads the shown buffer row by row, mode().width pixels per row.
uint32_t shown(int x, int y) {
  const GraphicsSynthesizer& gs = Console::current().gs;
  return gs.displayed()[static_cast<size_t>(y * gs.mode().width + x)];
}

TEST(GsKit, DisplayModeSetsBuffersFieldRateAndTextureBase) {
  TempFolder folder;
  runProgram(headless(folder), [] {
    GsDriver driver;
    Console& console = Console::current();
    driver.setDisplayMode(512, 512, 140, 60, GS_PSM_32, 2, GS_TV_PAL, 1, 1, GS_ZSM_32);
    EXPECT_EQ(512, console.gs.mode().height);
    // Three 512×512 areas of 32 bits, counted in units of 64: 512·512·3/64 = 12288.
    EXPECT_EQ(512u * 512 * 3 / 64, driver.textureBufferBase());
    endFrame(driver);
    const int64_t at = console.clock.now();
    endFrame(driver);
    // At PAL one field is 1/50 s, or 20,000,000 ns; at NTSC it is 1001/60000 s, about 16,683,333
    // ns.
    EXPECT_EQ(20'000'000, console.clock.now() - at);
    driver.setDisplayMode(512, 448, 140, 110, GS_PSM_32, 2, GS_TV_NTSC, 1, 1, GS_ZSM_32);
    endFrame(driver);
    const int64_t ntsc = console.clock.now();
    endFrame(driver);
    EXPECT_NEAR(16'683'333, console.clock.now() - ntsc, 1);
    return 0;
  });
}

TEST(GsKit, DoubleBufferShowsTheFinishedFrameAndSnapshotsIt) {
  TempFolder folder;
  ConsoleOptions o = headless(folder);
  o.snapshots = {1};
  o.snapshotFolder = (folder.path() / "shots").string();
  runProgram(o, [] {
    GsDriver driver;
    driver.gsPipe.rectFlat(0, 0, 512, 448, 0, 0x800000FF);
    endFrame(driver);
    EXPECT_EQ(0x800000FFu, shown(10, 10));
    driver.gsPipe.rectFlat(0, 0, 512, 448, 0, 0x8000FF00);
    EXPECT_EQ(0x800000FFu, shown(10, 10));  // drawing goes into the other buffer
    endFrame(driver);
    EXPECT_EQ(0x8000FF00u, shown(10, 10));
    return 0;
  });
  EXPECT_TRUE(std::filesystem::file_size(folder.path() / "shots" / "frame-000001.png") > 0);
}

// The red of the point (x, y) of a PNG file, or -1 when it cannot be read.
int redInPng(const std::filesystem::path& file, int x, int y) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return -1;
  image.format = PNG_FORMAT_RGB;
  // Reading as PNG_FORMAT_RGB makes three bytes per point, so the red of (x, y) is at (y·width +
  // x)·3.
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return -1;
  return rgb[(static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 3];
}

TEST(GsKit, SnapshotsShowThePictureAtItsDisplayPosition) {
  for (const int displayX : {140, 141, 139}) {
    TempFolder folder;
    ConsoleOptions o = headless(folder);
    o.snapshots = {3};
    o.snapshotFolder = folder.path().string();
    const RunOutcome outcome = runProgram(o, [displayX] {
      GsDriver driver;
      driver.setDisplayMode(512, 448, displayX, 111, GS_PSM_32, 2, GS_TV_NTSC, 1, 1, GS_ZSM_32);
      for (int frame = 0; frame < 4; ++frame) {  // the point in both buffers
        driver.gsPipe.rectFlat(100, 50, 101, 51, 0, 0x800000FF);
        endFrame(driver);
      }
      return 0;
    });
    ASSERT_EQ(ExitCode::Returned, outcome.code) << outcome.message;
    const std::filesystem::path shot = folder.path() / "frame-000003.png";
    // Display position 140 with y 111 puts the point at (100, 51). Each step in x moves it one
    // point, so 141 puts it at x = 101.
    const int x = 100 + displayX - 140;  // one point per step, one line lower than usual
    EXPECT_EQ(255, redInPng(shot, x, 51)) << displayX;
    EXPECT_EQ(0, redInPng(shot, x, 50)) << displayX;
    if (displayX != 140) {
      EXPECT_EQ(0, redInPng(shot, 100, 51)) << displayX;
    }
  }
}

TEST(GsKit, FontPrintsOnlyOnceAttachedAndUploaded) {
  TempFolder folder;
  runProgram(headless(folder), [] {
    const std::vector<unsigned char> font = solidFont();
    GsDriver driver;
    GsFont text;
    driver.gsPipe.rectFlat(0, 0, 512, 448, 0, 0x80FFFFFF);
    text.upload(font.data(), driver.textureBufferBase(), 256, 0, 0);
    // The font is not attached yet, so this print must leave the white background as it was.
    text.print(10, 200, 20, 3, 0x800000C4, GS_ALIGN_LEFT, "AB");  // not attached: nothing
    text.attach(driver, font.data());
    text.upload(font.data(), driver.textureBufferBase(), 256, 0, 0);
    driver.gsPipe.setDepthTest(1);
    text.print(10, 200, 20, 3, 0x800000C4, GS_ALIGN_LEFT, "AB\nC");
    endFrame(driver);
    EXPECT_EQ(0x800000C4u, shown(10, 20));
    EXPECT_EQ(0x800000C4u, shown(25, 35));
    // The glyphs are drawn as wide as their advance, so A covers x 10 to 17 and B covers 18 to 25.
    // The first line covers y 20 to 35, and C on the second line starts at y 36.
    EXPECT_EQ(0x80FFFFFFu, shown(26, 20));   // two glyphs of 8
    EXPECT_EQ(0x800000C4u, shown(17, 36));   // second line 16 lower
    EXPECT_EQ(0x80FFFFFFu, shown(18, 36));
    return 0;
  });
}

}  // namespace
