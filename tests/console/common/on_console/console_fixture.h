// Runs test code on a fresh headless simulated console with a settings record of
// its own.
#pragma once

#include <common/settings.h>

#include <gtest/gtest.h>

#include <functional>

#include "run/console.h"
#include "run/run_program.h"
#include "temp_folder.h"

// Each test gets a fresh record in auto video mode, and the global config points at it. The
// destructor clears the pointer so nothing reads the record once the fixture is gone.
struct OnConsole : ::testing::Test {
  OnConsole() {
    record = ConfigRecord{};
    record.videoMode = kVideoModeAuto;
    config = &record;
  }
  ~OnConsole() override { config = nullptr; }

  RunOutcome run(const std::function<void()>& body, char region = 'E') {
    ConsoleOptions options;
    // Each fixture's own state folder keeps simulated card contents apart between tests.
    options.stateFolder = state.path().string();
    options.display = DisplayChoice::Headless;
    options.region = region;
    // Caps the simulated run at 5000 frames.
    options.frameLimit = 5000;
    return runProgram(options, [&body] {
      body();
      return 0;
    });
  }

  static Console& console() { return Console::current(); }
  static uint32_t shown(int x, int y) {
    const GraphicsSynthesizer& gs = console().gs;
    // Reads the displayed buffer row by row at the current mode's width, without bounds checks.
    return gs.displayed()[static_cast<size_t>(y * gs.mode().width + x)];
  }

  TempFolder state;
  ConfigRecord record;
};
