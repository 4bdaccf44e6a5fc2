/*
 * Keeps the simulated controller's side of the controller library: which ports are open, the
 * current mode, and a busy window counted in vertical blanks. Opening port 0 and changing the main
 * mode each set busyUntil_ two frames ahead, and state reports searching or executing a command
 * until then. Only port 0, slot 0, open and connected, answers state, mode and mode-change
 * queries.
 */
#include "pad/controller.h"

#include <sdk/pad.h>

namespace {

// Frames the library takes to find a controller, or to carry out a mode change.
constexpr uint64_t kSearchFrames = 2;
constexpr uint64_t kCommandFrames = 2;

}  // namespace

bool Controller::openPort(int port, int slot, uint64_t frame) {
  if (port < 0 || port > 1 || slot != 0) return false;
  open_[port] = true;
  // Only port 0 starts the search, since port 1 is empty; e.g. opened at frame 10, state is stable
  // from frame 12 on.
  if (port == 0) busyUntil_ = frame + kSearchFrames;
  return true;
}

void Controller::closePort(int port, int slot) {
  if (port >= 0 && port <= 1 && slot == 0) open_[port] = false;
}

int Controller::state(int port, int slot, uint64_t frame) const {
  if (!answers(port, slot)) return PAD_STATE_DISCONNECT;
  // Which busy state shows follows the mode: while DualShock mode is set it reads as a command in
  // progress, otherwise as the search for the pad.
  if (frame < busyUntil_) return dualShockMode_ ? PAD_STATE_EXECCMD : PAD_STATE_FINDPAD;
  return PAD_STATE_STABLE;
}

int Controller::modeInfo(int port, int slot, int info, int index) const {
  if (!answers(port, slot)) return 0;
  const bool dualShock = kind_ == PadKind::DualShock;
  switch (info) {
    case PAD_INFO_MODE_TABLE:
      // Index -1 asks for the table's length: the digital entry alone, plus the DualShock entry on
      // a DualShock pad.
      if (index == -1) return dualShock ? 2 : 1;
      if (index == 0) return PAD_ID_DIGITAL;
      return index == 1 && dualShock ? PAD_ID_DUALSHOCK : 0;
    case PAD_INFO_CURRENT_ID: return dualShockMode_ ? PAD_ID_DUALSHOCK : PAD_ID_DIGITAL;
    case PAD_INFO_CURRENT_EXTENDED_ID: return dualShock ? PAD_ID_DUALSHOCK : 0;
    default: return 0;
  }
}

bool Controller::setMainMode(int port, int slot, int mode, uint64_t frame) {
  // A digital pad refuses any mode change; a mode other than PAD_MODE_DUALSHOCK selects digital
  // mode.
  if (!answers(port, slot) || kind_ != PadKind::DualShock) return false;
  dualShockMode_ = mode == PAD_MODE_DUALSHOCK;
  busyUntil_ = frame + kCommandFrames;
  return true;
}
