// Benchmark, not a test: full frames on the software renderer (a background and
// twenty texts, as a painter draws them) in frames per second on one core.
#include <common/display.h>
#include <common/drawing.h>
#include <common/settings.h>

#include <chrono>
#include <cstdio>

#include "run/run_program.h"

namespace {

constexpr int kFrames = 2000;
constexpr int kTexts = 20;

void drawFrame(GsDriver& context) {
  drawBackground(context, 1);
  uploadFont(context);
  for (int i = 0; i < kTexts; ++i)
    printText(context, "Installing Corvane, please wait...", 20 + (i % 2) * 240, 100 + 16 * (i / 2),
              250 + (i % 2) * 240, i % 3 ? kColourBlack : kColourGreen, i % 2 ? kAlignCentre : kAlignLeft);
  endFrame(context);
}

}  // namespace

int main() {
  ConfigRecord record{};
  config = &record;
  ConsoleOptions options;
  options.display = DisplayChoice::Headless;
  options.region = 'A';
  options.stateFolder = "/tmp/corvane-renderer-bench";
  double seconds = 0;
  runProgram(options, [&seconds] {
    GsDriver context;
    setupDisplay(context);
    drawFrame(context);  // warms the font's texture conversion
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) drawFrame(context);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
  });
  std::printf("full frame (512 x 448 background, %d texts): %.0f frames per second (%.3f ms a frame)\n", kTexts,
              kFrames / seconds, 1000 * seconds / kFrames);
  return 0;
}
