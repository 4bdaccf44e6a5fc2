// Controller 1 in port 0 (port 1 is empty): the buttons held, which the timeline
// and the keyboard set, and the controller library's state machine.
#pragma once

#include <cstdint>

#include "run/options.h"

class Controller {
 public:
  explicit Controller(PadKind kind) : kind_(kind), connected_(kind != PadKind::None) {}

  // Input side.
  void press(uint16_t buttons) { held_ |= buttons; }
  void release(uint16_t buttons) { held_ &= static_cast<uint16_t>(~buttons); }
  void connect(bool connected) { connected_ = connected && kind_ != PadKind::None; }
  uint16_t held() const { return held_; }

  // Library side; frame is the current vertical-blank count.
  bool openPort(int port, int slot, uint64_t frame);
  void closePort(int port, int slot);
  int state(int port, int slot, uint64_t frame) const;
  int modeInfo(int port, int slot, int info, int index) const;
  bool setMainMode(int port, int slot, int mode, uint64_t frame);
  // Whether the program left the port open.
  bool portOpen(int port) const { return port >= 0 && port <= 1 && open_[port]; }

 private:
  bool answers(int port, int slot) const { return port == 0 && slot == 0 && open_[0] && connected_; }

  PadKind kind_;
  bool connected_;
  bool open_[2] = {false, false};
  uint16_t held_ = 0;
  bool dualShockMode_ = false;
  uint64_t busyUntil_ = 0;  // the library is busy with a command or the search up to this frame
};
