#include <disc/install_boot.h>
#include <disc/painters.h>
#include <disc/screens.h>

#include <common/delay.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/pad.h>

namespace {

constexpr int kInstallBackground = 1;
// How long the error frame stays before the prompt comes back.
constexpr int32_t kErrorUnits = 10;

// One install run with its frames. true when the boot program was written.
bool installOnStart(GsDriver& context) {
  drawBackground(context, kInstallBackground);
  drawInstalling(context, "Installing Corvane, please wait...");
  endFrame(context);
  const int result = installBoot();
  if (result >= 0) return true;
  if (result == kInstallNoSpace) {
    drawBackground(context, kInstallBackground);
    drawInstallError(context, "Insufficent free space", "");
    endFrame(context);
    delayUnits(kErrorUnits);
  }
  return false;
}

}  // namespace

int installScreen(GsDriver& context) {
  for (;;) {
    if (readPadState() && (padState.pressed & PAD_START) && installOnStart(context)) return 0;
    measureCardFree();
    drawBackground(context, kInstallBackground);
    drawInstallPrompt(context);
    endFrame(context);
  }
}
