/*
 * Two masks carry a key release over a frame boundary; startFrame clears both and hands back the
 * deferred releases for the caller to apply.
 */
#include "run/key_latch.h"

uint16_t KeyLatch::startFrame() {
  const uint16_t late = upLater_;
  wentDown_ = 0;
  upLater_ = 0;
  return late;
}

void KeyLatch::down(uint16_t buttons) {
  wentDown_ |= buttons;
  upLater_ &= static_cast<uint16_t>(~buttons);
}

uint16_t KeyLatch::up(uint16_t buttons) {
  upLater_ |= buttons & wentDown_;
  return buttons & static_cast<uint16_t>(~wentDown_);
}
