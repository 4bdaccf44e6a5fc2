// The simulated console: every part the console calls reach, and what happens at
// each vertical blank (timeline events, snapshots, the window, the frame limit).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ee/loaded_programs.h"
#include "ee/main_memory.h"
#include "gs/graphics_synthesizer.h"
#include "iop/modules.h"
#include "pad/controller.h"
#include "run/clock.h"
#include "run/options.h"
#include "run/run_end.h"
#include "run/start_checks.h"
#include "run/timeline.h"
#include "storage/file_server.h"
#include "storage/memory_cards.h"
#include "storage/rom_device.h"
#include "storage/storage_faults.h"

class Window;

class Console {
  // First of all: the timeline, the media and the values the host must honour are checked
  // before the run makes anything (start_checks.h).
  std::vector<TimelineEvent> events_;
  // Then the window, so that a --window that finds no display is refused before then as well.
  std::unique_ptr<Window> window_;

  // Builds the console on what the checks read and opened.
  Console(const ConsoleOptions& options, CheckedStart checked);

 public:
  // Throws RunEnded (usage) when a disc, USB folder or timeline cannot be used, before the
  // state folder is made.
  explicit Console(const ConsoleOptions& options);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // The console the calls reach; a fault when there is none. A call in a trial load's
  // child ends the child (ee/trial_load.h).
  static Console& current();

  // Media.
  void insertDisc(const std::string& path, int type);
  void ejectDisc();
  int discType() const { return disc_ ? discType_ : 0; }
  void insertUsb(const std::string& folder);
  void pullUsb();

  // The device of that name as things stand, or nullptr.
  Device* device(const std::string& name) { return lookupDevice(name); }
  // What "host:" stands for: the running program's folder.
  const std::shared_ptr<Device>& host() const { return host_; }
  void setHost(std::shared_ptr<Device> folder) { host_ = std::move(folder); }

  // Saves the snapshot of the frame on display when one was asked for.
  void finish();

  // Lines the run reports as they happen: hand-overs and the programs started.
  std::function<void(const std::string&)> report;
  // Whether program images handed over to are loaded and run (see RunSetup).
  bool loadsImages = false;

  const ConsoleOptions options;
  // First, so that program images go last: loaded modules' code lives in them.
  LoadedPrograms programs;
  VirtualClock clock;
  MainMemory memory;
  IopModules modules;
  // Storage calls a test tells to fail; the file server and the cards ask it at each call.
  StorageFaults faults;
  FileServer files;
  MemoryCard cards[2];
  Controller pad;
  GraphicsSynthesizer gs;
  bool discSpinning = false;

 private:
  Device* lookupDevice(const std::string& name);
  // The planned failures of the card of that device name's own steps.
  std::function<int(StorageCall)> cardFaults(const std::string& device);
  void onVerticalBlank(uint64_t frame);
  void applyTimeline(uint64_t frame);
  void snapshot(uint64_t frame);
  void serveWindow();

  RomDevice rom_;
  std::unique_ptr<Device> disc_;
  int discType_ = 0;
  std::unique_ptr<Device> usb_;
  std::shared_ptr<Device> host_;
  size_t nextEvent_ = 0;
  std::chrono::steady_clock::time_point realStart_;
};
