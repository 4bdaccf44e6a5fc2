// Runs boot-program code on a fresh headless simulated console: memory card 1 holds
// "mc0:/BOOT" with a settings file and installed applications made by the test, a timeline
// drives the controller, and snapshots land in the build's render folder.
#pragma once

#include <common/settings.h>

#include <sdk/gskit.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "run/console.h"
#include "run/run_program.h"
#include "temp_folder.h"

class BootConsole : public ::testing::Test {
 public:
  // The pixel shown at (x, y) of the picture on display.
  static uint32_t shown(int x, int y);

 protected:
  // Settings written to the card before a run: language, video mode and applications APP00,
  // APP01 ... each with its folder, start file APPnn.ELF and a data file.
  void installApps(int count, int32_t language = 1, int32_t videoMode = kVideoModePal);
  // The settings file as the card holds it.
  ConfigRecord savedSettings() const;
  std::filesystem::path card() const { return state.path() / "mc0"; }

  // Adds a timeline line "<frame> <command>".
  void at(uint64_t frame, const std::string& command);
  // Saves the pictures shown in these frames into renders/boot/<name>/.
  void snapshot(const std::string& name, std::set<uint64_t> frames);
  std::filesystem::path snapshotFile(uint64_t frame) const;

  // Runs body on the console until it ends the run or the frame limit is reached.
  RunOutcome run(const std::function<void()>& body, uint64_t frameLimit = 3000);

  // What a program sees at start: the boot program's start-up up to the drawing context
  // (drivers, settings, devices, controller, display, texts).
  static void startUp(GsDriver& context);
  static Console& console() { return Console::current(); }

  TempFolder state;
  CardCondition cards[2];  // PlayStation 2 cards unless a test says otherwise
  std::string timeline;
  std::set<uint64_t> snapshots;
  std::filesystem::path snapshotFolder;
};

// The frame by which startUp has finished.
inline constexpr uint64_t kStartedFrame = 100;
