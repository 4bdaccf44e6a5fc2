// Runs test code on a fresh headless simulated console with a settings record of
// its own.
#pragma once

#include <common/settings.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "run/console.h"
#include "run/run_program.h"

struct OnConsole : ::testing::Test {
  OnConsole() {
    std::random_device random;
    state = std::filesystem::temp_directory_path() / ("corvane-common-test-" + std::to_string(random()));
    record = ConfigRecord{};
    record.videoMode = kVideoModeAuto;
    config = &record;
  }
  ~OnConsole() override {
    config = nullptr;
    std::error_code error;
    std::filesystem::remove_all(state, error);
  }

  RunOutcome run(const std::function<void()>& body, char region = 'E') {
    ConsoleOptions options;
    options.stateFolder = state.string();
    options.display = DisplayChoice::Headless;
    options.region = region;
    options.frameLimit = 5000;
    return runProgram(options, [&body] {
      body();
      return 0;
    });
  }

  static Console& console() { return Console::current(); }
  static uint32_t shown(int x, int y) {
    const GraphicsSynthesizer& gs = console().gs;
    return gs.displayed()[static_cast<size_t>(y * gs.mode().width + x)];
  }

  std::filesystem::path state;
  ConfigRecord record;
};
