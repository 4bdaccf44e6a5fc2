// A fresh headless simulated console for the disc program's tests, with memory card 1 as a
// folder of its own, an optional timeline, and helpers to read the card and compare frames.
#pragma once

#include <common/settings.h>

#include <gtest/gtest.h>

#include <sdk/gskit.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "run/run_program.h"
#include "temp_folder.h"

struct DiscConsole : ::testing::Test {
  DiscConsole();
  ~DiscConsole() override;

  // Runs body on a console made from options; the settings record is the fixture's own.
  RunOutcome run(const std::function<void()>& body);
  // Runs the disc program's whole main.
  RunOutcome runDiscProgram();
  // Gives the next run a timeline script.
  void timeline(const std::string& script);

  // Brings a console up as the disc program's start-up does, to its first card measurement.
  static void startUp();

  std::filesystem::path card() const { return state.path() / "mc0"; }
  // Names in mc0:/BOOT, sorted; empty when the folder is missing.
  std::vector<std::string> bootFolder() const;
  // Where a test's snapshots go.
  std::filesystem::path snapshots() const { return state.path() / "frames"; }

  TempFolder state;
  ConsoleOptions options;
  ConfigRecord record{};
};

// A file's bytes; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);
// A carried file's bytes, as long as its length word says.
std::string carriedBytes(const unsigned char* start, uint32_t length);

// Draws one frame (background, then painter) on a console of the region given whose display is
// set up from the settings given, and saves the picture as a PNG at path, as the console's snapshots save it.
void referenceFrame(const std::filesystem::path& path, const ConfigRecord& settings, char region, int background,
                    const std::function<void(GsDriver&)>& painter);
