// The window's keys as controller buttons, frame by frame: a key that goes down is held for
// the frame it went down in, even when it comes up again before the program reads the
// controller in that frame.
#pragma once

#include <cstdint>

class KeyLatch {
 public:
  // A frame begins: the buttons whose keys came up in the last frame after going down in it
  // go up now.
  uint16_t startFrame();
  // Keys went down.
  void down(uint16_t buttons);
  // Keys came up: the buttons that go up now; those that went down in this frame wait for
  // the next.
  uint16_t up(uint16_t buttons);

 private:
  uint16_t wentDown_ = 0;  // went down since the frame began
  uint16_t upLater_ = 0;   // came up since, to go up when the next frame begins
};
