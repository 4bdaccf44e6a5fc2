// Runs test code on a fresh headless simulated console whose memory card 1 holds mc0:/BOOT, with
// a USB folder plugged in and a settings record of the test's own.
#pragma once

#include <common/devices.h>
#include <common/settings.h>
#include <common/startup.h>

#include <sdk/memcard.h>
#include <sdk/sif.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "run/console.h"
#include "run/run_program.h"
#include "temp_folder.h"

struct InstallConsole : ::testing::Test {
  InstallConsole() {
    record = ConfigRecord{};
    config = &record;
    settingsFileUnread = false;
    options.stateFolder = (state.path() / "state").string();
    options.usb = usb.path().string();
    options.display = DisplayChoice::Headless;
    options.frameLimit = 100000;
    std::filesystem::create_directories(card() / "BOOT");
  }
  ~InstallConsole() override { config = nullptr; }

  RunOutcome run(const std::function<void()>& body) {
    return runProgram(options, [&body] {
      sbv_patch_enable_lmb();
      sbv_patch_disable_prefix_check();
      loadModules();
      setupDevices();
      body();
      return 0;
    });
  }

  static Console& console() { return Console::current(); }
  std::filesystem::path card() const { return state.path() / "state" / "mc0"; }

  // Memory card 1's free kilobytes into the device table, as the media watch measures them.
  static void measureCard1() {
    int type = 0, formatted = 0, command = 0, result = 0;
    mcGetInfo(0, 0, &type, &DeviceTable[kDeviceCard1].freeKB, &formatted);
    mcSync(MC_WAIT, &command, &result);
  }

  TempFolder state;
  TempFolder usb;
  ConsoleOptions options;
  ConfigRecord record;
};
