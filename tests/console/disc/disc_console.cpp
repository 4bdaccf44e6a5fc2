/*
 * Implements the DiscConsole fixture. Each fixture gets its own state folder, a headless display,
 * a limit of 2000 frames and a snapshot folder. run and runDiscProgram run code on a console built
 * from those options, with the global config pointing at the fixture's record during run.
 * referenceFrame draws one frame on a separate console so a test can compare pictures byte for
 * byte.
 */
#include "disc_console.h"

#include <common/devices.h>
#include <common/display.h>
#include <common/drawing.h>
#include <common/startup.h>
#include <common/texts.h>

#include <disc/install_boot.h>

#include <sdk/sif.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "gs/png_file.h"
#include "run/console.h"

// The disc program's entry, compiled in from its main.
int discProgramMain();

DiscConsole::DiscConsole() {
  options.stateFolder = state.path().string();
  options.display = DisplayChoice::Headless;
  options.frameLimit = 2000;
  options.snapshotFolder = snapshots().string();
}

// Clears the global pointer so it is not left pointing at this fixture's record once the fixture
// is gone.
DiscConsole::~DiscConsole() { config = nullptr; }

RunOutcome DiscConsole::run(const std::function<void()>& body) {
  // Set before the run so the body reads and writes the fixture's own record.
  config = &record;
  return runProgram(options, [&body] {
    body();
    return 0;
  });
}

RunOutcome DiscConsole::runDiscProgram() { return runProgram(options, discProgramMain); }

void DiscConsole::timeline(const std::string& script) {
  options.timeline = state.write("timeline.txt", script).string();
}

// Follows the disc program's start-up order up to the first measurement of the card. Both sbv
// patches come before loadModules, and devices are set up before the card is measured.
void DiscConsole::startUp() {
  SifInitRpc(0);
  resetIop();
  sbv_patch_enable_lmb();
  sbv_patch_disable_prefix_check();
  loadModules();
  setupDevices();
  measureCardFree();
}

std::vector<std::string> DiscConsole::bootFolder() const {
  std::vector<std::string> names;
  std::error_code error;
  // The error_code overload turns a missing BOOT folder into an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(card() / "BOOT", error))
    names.push_back(entry.path().filename().string());
  // Sorted so comparisons do not depend on the order the host lists the directory in.
  std::sort(names.begin(), names.end());
  return names;
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The length is passed explicitly, so zero bytes inside the carried file are kept.
std::string carriedBytes(const unsigned char* start, uint32_t length) {
  return std::string(reinterpret_cast<const char*>(start), length);
}

void referenceFrame(const std::filesystem::path& path, const ConfigRecord& settings, char region, int background,
                    const std::function<void(GsDriver&)>& painter) {
  TempFolder state;
  ConsoleOptions options;
  options.stateFolder = state.path().string();
  options.display = DisplayChoice::Headless;
  options.region = region;
  ConfigRecord record = settings;
  // config points at a local copy during the run and is reset to nullptr after it.
  config = &record;
  runProgram(options, [&] {
    setupLanguages();
    GsDriver context;
    setupDisplay(context);
    drawBackground(context, background);
    painter(context);
    endFrame(context);
    GraphicsSynthesizer& gs = Console::current().gs;
    // Saves the GS picture at the width and height of its current mode, the same form the
    // snapshots take.
    EXPECT_TRUE(writePng(path.string(), gs.picture().data(), gs.mode().width, gs.mode().height));
    return 0;
  });
  config = nullptr;
}
