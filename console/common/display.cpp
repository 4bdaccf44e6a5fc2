#include <common/display.h>
#include <common/drawing.h>
#include <common/settings.h>

#include <sdk/hardware.h>

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 448;
constexpr int kPalFixHeight = 512;
constexpr int kBufferCount = 2;
constexpr int kInterlaced = 1;
constexpr int kDepthBuffer = 1;
// 1.14 in single precision: 9563013 / 2^23.
constexpr int64_t kPalFixNumerator = 9563013;
constexpr int kPalFixShift = 23;

// Fills the whole buffer with opaque black at depth 0, with the depth test off.
void clearBuffer(GsDriver& context) {
  context.gsPipe.setDepthTest(0);
  context.gsPipe.rectFlat(0, 0, kWidth, kPalFixHeight, kDepthClear, kColourBlack);
  context.gsPipe.setDepthTest(1);
}

void setVideoMode(GsDriver& context) {
  const int32_t mode = config->videoMode;
  if (mode < kVideoModeAuto || mode > kVideoModePalFix) return;
  // The ROM's region byte is read directly each time a mode is applied.
  const bool europeanRom = hwRead8(ROM_REGION_BYTE_ADDRESS) == 'E';
  const bool pal = mode == kVideoModePal || mode == kVideoModePalFix || (mode == kVideoModeAuto && europeanRom);
  context.setDisplayMode(kWidth, mode == kVideoModePalFix ? kPalFixHeight : kHeight, config->displayX,
                         config->displayY, GS_PSM_32, kBufferCount, pal ? GS_TV_PAL : GS_TV_NTSC, kInterlaced,
                         kDepthBuffer, GS_ZSM_32);
}

}  // namespace

int setupDisplay(GsDriver& context) {
  clearBuffer(context);
  setVideoMode(context);
  setupFont(context);
  clearBuffer(context);
  endFrame(context);
  return 0;
}

int applyVideoMode(GsDriver& context) {
  setVideoMode(context);
  endFrame(context);
  return 0;
}

int endFrame(GsDriver& context) {
  context.gsPipe.flush();
  context.drawBufferComplete();
  hwWrite64(GS_CSR_ADDRESS, hwRead64(GS_CSR_ADDRESS) & GS_CSR_VSINT);
  while (!(hwRead64(GS_CSR_ADDRESS) & GS_CSR_VSINT)) {
  }
  context.displayNextBuffer();
  context.drawNextBuffer();
  return 0;
}

int32_t scaleY(int32_t y) {
  if (config == nullptr || config->videoMode != kVideoModePalFix) return y;
  // Division truncates toward zero, as the console's conversions round.
  return static_cast<int32_t>(static_cast<int64_t>(y) * kPalFixNumerator / (int64_t{1} << kPalFixShift));
}
