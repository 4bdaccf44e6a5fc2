/*
 * Moves virtual time on in nanoseconds and calls back at each vertical blank crossed, keeping the
 * next blank as a fractional time so a non-integer period does not drift.
 */
#include "run/clock.h"

#include <cmath>

VirtualClock::VirtualClock(double fieldRate) : periodNs_(1e9 / fieldRate), nextBlankNs_(periodNs_) {}

void VirtualClock::setFieldRate(double fieldRate) { periodNs_ = 1e9 / fieldRate; }

void VirtualClock::advance(int64_t nanoseconds) {
  const int64_t target = now_ + (nanoseconds > 0 ? nanoseconds : 0);
  // Blanks fall at the ceiling of their fractional time, e.g. the first NTSC blank at 16,683,334
  // ns, and now_ stands at the blank while the callback runs.
  while (static_cast<int64_t>(std::ceil(nextBlankNs_)) <= target) {
    now_ = static_cast<int64_t>(std::ceil(nextBlankNs_));
    nextBlankNs_ += periodNs_;
    ++frame_;
    if (onVerticalBlank) onVerticalBlank(frame_);
  }
  now_ = target;
}

void VirtualClock::advanceToNextVerticalBlank() { advance(static_cast<int64_t>(std::ceil(nextBlankNs_)) - now_); }
