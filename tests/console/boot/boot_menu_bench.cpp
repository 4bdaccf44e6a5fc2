// Benchmark, not a test: the boot program headless on the simulated console, its main menu
// listing 50 applications while the cursor runs down and up the list, in frames per second.
#include <boot/main_menu.h>

#include <common/settings.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "installed_apps.h"
#include "run/run_program.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kFrames = 20000;
constexpr int kApps = 50;

// DOWN every fourth frame through the list and UP back, over and over.
std::string scrollingTimeline() {
  std::string timeline;
  for (uint64_t frame = 120, step = 0; frame < kFrames; frame += 4, ++step)
    timeline += std::to_string(frame) + (step % 100 < 50 ? " tap DOWN\n" : " tap UP\n");
  return timeline;
}

}  // namespace

int main() {
  const fs::path state = fs::temp_directory_path() / "corvane-boot-menu-bench";
  fs::remove_all(state);
  writeInstalledApps(state / "mc0", kApps, 1, kVideoModePal);
  std::ofstream(state / "timeline.txt") << scrollingTimeline();
  ConsoleOptions options;
  options.display = DisplayChoice::Headless;
  options.stateFolder = state.string();
  options.timeline = (state / "timeline.txt").string();
  options.frameLimit = kFrames;
  const auto start = std::chrono::steady_clock::now();
  const RunOutcome outcome = runProgram(options, mainMenu);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  fs::remove_all(state);
  if (outcome.code != ExitCode::FrameLimit) {
    std::fprintf(stderr, "the run ended early: %s\n", outcome.message.c_str());
    return 1;
  }
  std::printf("boot program main menu, %d applications, headless: %.0f frames per second (%.3f ms a frame)\n",
              kApps, kFrames / seconds, 1000 * seconds / kFrames);
  return 0;
}
