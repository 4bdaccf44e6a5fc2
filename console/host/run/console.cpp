/*
 * Builds the console from the checked options and keeps one process-wide pointer to it, which
 * console calls reach through current(). The virtual clock drives the rest: at each vertical blank
 * it marks the GS vertical sync, saves a requested snapshot of the frame just shown, serves the
 * window and paces to real time, applies the timeline events due, and ends the run at the frame
 * limit. Devices are looked up by name at each call, so media changes and loaded IOP services take
 * effect at once.
 */
#include "run/console.h"

#include <cstdio>
#include <filesystem>
#include <thread>

#include "ee/trial_load.h"
#include "gs/png_file.h"
#include "run/media_paths.h"
#include "run/start_checks.h"
#include "run/window.h"
#include "storage/device_path.h"

namespace fs = std::filesystem;

namespace {

// Set as the last step of construction and cleared only by the same console's destructor.
Console* currentConsole = nullptr;

// The options, once their snapshot folder and state folder are there: made when missing, a usage
// error when one is a file or cannot be made.
const ConsoleOptions& withFolders(const ConsoleOptions& options) {
  makeSnapshotFolder(options);
  std::error_code error;
  // The create error is kept only for the message: if the folder exists afterwards, the error does
  // not matter.
  fs::create_directories(options.stateFolder, error);
  std::error_code ignored;
  if (fs::is_directory(options.stateFolder, ignored)) return options;
  const std::string shown = shownHostText(options.stateFolder);
  if (fs::exists(options.stateFolder, ignored)) usageError("not a folder for the console's state: " + shown);
  usageError("cannot make the state folder " + shown + ": " + error.message());
}

// The window the options ask for, or none; a --window that finds no display is a usage error.
std::unique_ptr<Window> windowFor(const ConsoleOptions& options) {
  if (options.display == DisplayChoice::Headless) return nullptr;
  std::unique_ptr<Window> window = Window::open(options.display == DisplayChoice::Window);
  // With the automatic choice a missing display is no error: the run goes headless.
  if (!window && options.display == DisplayChoice::Window) usageError("no display for a window");
  return window;
}

// What a run without a window says on standard error as it starts, since a run that nothing
// ends would look like a hang: that it runs headless for want of a display, and what ends a
// run without --frames. Nothing for a headless run that was asked for and has its --frames.
std::string headlessNotice(const ConsoleOptions& options) {
  const bool asked = options.display == DisplayChoice::Headless;
  // With --frames, only an automatic fall-back to headless is mentioned; without it, both cases
  // also tell how the run ends.
  if (options.frameLimit)
    return asked ? "" : "no display for a window: running headless; --frames N ends the run at frame N\n";
  return std::string(asked ? "headless run without --frames: it ends when the program returns"
                           : "no display for a window: running headless until the program returns") +
         "; --frames N ends the run at frame N, Ctrl-C stops it\n";
}

}  // namespace

// checkBeforeRun runs as the argument of the delegated constructor, so it finishes, or throws,
// before any member is built.
Console::Console(const ConsoleOptions& chosen) : Console(chosen, checkBeforeRun(chosen)) {}

// Members start in declaration order, not in this list's order: events_ and window_ before
// options, so a missing display is refused before withFolders makes any folder; files and cards
// come after faults, whose address and member they use.
Console::Console(const ConsoleOptions& chosen, CheckedStart checked)
    : events_(std::move(checked.events)),
      window_(windowFor(chosen)),
      options(withFolders(chosen)),
      clock(chosen.region == 'E' ? kPalFieldRate : kNtscFieldRate),
      files([this](const std::string& name) { return lookupDevice(name); }, &faults),
      cards{MemoryCard(fs::path(chosen.stateFolder) / "mc0", chosen.cards[0], cardFaults("mc0")),
            MemoryCard(fs::path(chosen.stateFolder) / "mc1", chosen.cards[1], cardFaults("mc1"))},
      pad(chosen.pad),
      rom_(chosen.region) {
  disc_ = std::move(checked.disc);
  discType_ = options.discType;
  usb_ = std::move(checked.usb);
  if (!window_) std::fputs(headlessNotice(options).c_str(), stderr);
  // The callback is set once every member exists; applyTimeline(0) then applies the events for
  // frame 0 before any program runs.
  clock.onVerticalBlank = [this](uint64_t frame) { onVerticalBlank(frame); };
  modules.keepCode = [this](const void* code) { return programs.keep(code); };
  realStart_ = std::chrono::steady_clock::now();
  applyTimeline(0);
  // Set last, so a throw during construction leaves no pointer to a half-built console.
  currentConsole = this;
}

std::function<int(StorageCall)> Console::cardFaults(const std::string& device) {
  // The returned function holds this, so a card must not call it once the console is gone.
  return [this, device](StorageCall call) { return faults.answer(device, "", call); };
}

Console::~Console() {
  if (currentConsole == this) currentConsole = nullptr;
}

Console& Console::current() {
  // Runs before the null check, so a call in a trial load's child ends the child even when no
  // console exists.
  endIfTrialLoad();
  if (currentConsole == nullptr) fault("a console call with no console running");
  return *currentConsole;
}

void Console::insertDisc(const std::string& path, int type) {
  disc_ = openDisc(path);
  discType_ = type;
  discSpinning = false;
}

void Console::ejectDisc() {
  disc_.reset();
  discSpinning = false;
}

void Console::insertUsb(const std::string& folder) { usb_ = openUsb(folder); }

void Console::pullUsb() { usb_.reset(); }

Device* Console::lookupDevice(const std::string& name) {
  if (name == "rom0") return &rom_;
  if (name == "host") return host_.get();
  if (name == "cdrom0") return disc_.get();
  // cdrom0 answers whenever a disc is in, while cdfs, mass and the cards appear only once their
  // IOP service is loaded; cards[name == "mc1"] picks index 1 for mc1 and 0 for mc0.
  if (name == "cdfs") return modules.has(IopService::DiscFileSystem) ? disc_.get() : nullptr;
  if (name == "mass") return modules.has(IopService::UsbMassStorage) ? usb_.get() : nullptr;
  if (name == "mc0" || name == "mc1")
    return modules.has(IopService::MemoryCard) ? cards[name == "mc1"].device() : nullptr;
  return nullptr;
}

void Console::onVerticalBlank(uint64_t frame) {
  gs.verticalSyncPending = true;
  // The picture shown during the frame that just ended is saved under that frame's number:
  // crossing blank 5 saves frame 4.
  snapshot(frame - 1);
  if (window_) serveWindow();
  applyTimeline(frame);
  // The RunEnded is thrown from inside VirtualClock::advance, so it comes out of whichever console
  // call moved the clock on.
  if (options.frameLimit && frame >= *options.frameLimit)
    throw RunEnded{ExitCode::FrameLimit, "frame limit " + std::to_string(frame)};
}

void Console::applyTimeline(uint64_t frame) {
  // nextEvent_ goes on from where the last call stopped; events are taken in stored order while
  // their frame is due, so an event stored after one for a later frame waits for it.
  for (; nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame; ++nextEvent_) {
    const TimelineEvent& event = events_[nextEvent_];
    switch (event.kind) {
      case EventKind::Press: pad.press(event.buttons); break;
      case EventKind::Release: pad.release(event.buttons); break;
      // An insert event without its own disc type uses the --disc-type.
      case EventKind::DiscInsert: insertDisc(event.path, event.discType.value_or(options.discType)); break;
      case EventKind::DiscEject: ejectDisc(); break;
      case EventKind::UsbInsert: insertUsb(event.path); break;
      case EventKind::UsbPull: pullUsb(); break;
      case EventKind::CardPull: cards[event.card].pull(); break;
      case EventKind::CardInsert: cards[event.card].insert(); break;
      case EventKind::PadConnect: pad.connect(true); break;
      case EventKind::PadDisconnect: pad.connect(false); break;
    }
  }
}

void Console::snapshot(uint64_t frame) {
  if (!options.snapshots.count(frame)) return;
  char name[32];
  // E.g. frame 42 gives frame-000042.png.
  std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
  std::error_code error;
  fs::create_directories(options.snapshotFolder, error);
  const std::string path = (fs::path(options.snapshotFolder) / name).string();
  // A snapshot that cannot be written is a fault, not a warning.
  if (!writePng(path, gs.picture().data(), gs.mode().width, gs.mode().height))
    fault("cannot write the snapshot " + shownHostText(path));
}

// The frame still on display when the run ends is the current frame, not the one before it.
void Console::finish() { snapshot(clock.frame()); }

void Console::serveWindow() {
  window_->show(gs.picture().data(), gs.mode().width, gs.mode().height);
  window_->pump([this](const WindowInput& input) {
    switch (input.kind) {
      case WindowInput::ButtonDown: pad.press(input.buttons); break;
      case WindowInput::ButtonUp: pad.release(input.buttons); break;
      case WindowInput::ToggleDisc:
        // discType() is 0 with no disc in, so F1 ejects a disc that is in and otherwise inserts
        // the --disc, if one was given.
        if (discType() != 0) ejectDisc();
        else if (!options.disc.empty()) insertDisc(options.disc, options.discType);
        break;
      case WindowInput::ToggleUsb:
        if (usb_) pullUsb();
        else if (!options.usb.empty()) insertUsb(options.usb);
        break;
      case WindowInput::Closed: throw RunEnded{ExitCode::Closed, "window closed"};
    }
  });
  // Waits until real time since construction reaches the virtual time, so a windowed run goes no
  // faster than the console would; a run that is behind does not wait.
  std::this_thread::sleep_until(realStart_ + std::chrono::nanoseconds(clock.now()));
}
