/*
 * Tests the boot program's launch step: building an application's start path from its device
 * record, then fading out, pausing and handing that path to the program starter. Each test works
 * inside the boot console fixture's run(), starting a GsDriver context before any launch call. The
 * hand-over ends the run with RunEnded, and the outcome's code and message are then checked.
 */
#include <boot/launch.h>

#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/settings.h>

#include <algorithm>

#include "boot_console.h"

namespace {

using LaunchTest = BootConsole;

TEST_F(LaunchTest, StartPathTakesTheSeparatorOfTheDevicesRoot) {
  // Devices 0 to 3 pick mc0, mc1, cdrom0 (with backslash separators) and mass. The out-of-range
  // records 7 and -1 fall back to mc0 with slashes.
  const std::pair<int32_t, const char*> cases[] = {{0, "mc0:/BOOT/APP00/APP00.ELF"},
                                                   {1, "mc1:/BOOT/APP00/APP00.ELF"},
                                                   {2, "cdrom0:\\BOOT\\APP00\\APP00.ELF"},
                                                   {3, "mass:/BOOT/APP00/APP00.ELF"},
                                                   {7, "mc0:/BOOT/APP00/APP00.ELF"},  // damaged record
                                                   {-1, "mc0:/BOOT/APP00/APP00.ELF"}};
  installApps(1);
  run([&] {
    GsDriver context;
    startUp(context);
    for (const auto& [device, expected] : cases) {
      config->apps[0].device = device;
      char path[kLaunchPathSize];
      makeLaunchPath(0, path);
      EXPECT_STREQ(path, expected);
    }
    // The buffer is pre-filled so the test shows that an unknown application index empties it
    // rather than leaving it as it was.
    char path[kLaunchPathSize] = "untouched";
    makeLaunchPath(1, path);  // no such application
    EXPECT_STREQ(path, "");
  });
}

// The fade of 80 frames and the pause of two units (0.91 s, 45 or 46 frames in PAL), then the
// hand-over with the controller closed and the picture black.
TEST_F(LaunchTest, FadesOutClosesTheControllerAndHandsTheStartPathToTheStarter) {
  installApps(1);
  snapshot("launch-fade", {kStartedFrame + 2, kStartedFrame + 20, kStartedFrame + 40, kStartedFrame + 79});
  uint64_t calledAt = 0, handedOverAt = 0;
  bool portsOpenAtHandOver[2] = {true, true};
  uint32_t brightest = 0;
  const RunOutcome outcome = run([&] {
    GsDriver context;
    startUp(context);
    // Frames are drawn up to kStartedFrame so the launch begins at a known frame, matching the
    // snapshot frames.
    while (console().clock.frame() < kStartedFrame) {
      drawBackground(context);
      endFrame(context);
    }
    char path[kLaunchPathSize];
    makeLaunchPath(0, path);
    calledAt = console().clock.frame();
    try {
      launchLoader(context, path, path);
    } catch (const RunEnded&) {
      handedOverAt = console().clock.frame();
      for (int port : {0, 1}) portsOpenAtHandOver[port] = console().pad.portOpen(port);
      // Every seventh pixel of the 512x448 picture is checked; no colour channel may reach 8.
      for (int y = 0; y < 448; y += 7)
        for (int x = 0; x < 512; x += 7) {
          const uint32_t p = shown(x, y);
          brightest = std::max({brightest, p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF});
        }
      throw;
    }
  });
  EXPECT_EQ(outcome.code, ExitCode::Handover);
  EXPECT_EQ(outcome.message, "start: mc0:/BOOT/APP00/APP00.ELF");
  // 80 fade frames plus a 45 or 46 frame pause allows 125 or 126 frames.
  EXPECT_GE(handedOverAt - calledAt, 80u + 45u);
  EXPECT_LE(handedOverAt - calledAt, 80u + 46u);
  EXPECT_FALSE(portsOpenAtHandOver[0]);
  EXPECT_FALSE(portsOpenAtHandOver[1]);
  EXPECT_LT(brightest, 8u);
}

}  // namespace
