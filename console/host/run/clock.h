// Virtual time of the console: nanoseconds since power-on, cut into frames by the
// vertical blanks of the TV system in use. Nothing here takes real time.
#pragma once

#include <cstdint>
#include <functional>

inline constexpr double kPalFieldRate = 50.0;
inline constexpr double kNtscFieldRate = 60000.0 / 1001.0;

class VirtualClock {
 public:
  explicit VirtualClock(double fieldRate);

  int64_t now() const { return now_; }
  // Vertical blanks passed since power-on.
  uint64_t frame() const { return frame_; }
  // Takes effect from the next vertical blank on.
  void setFieldRate(double fieldRate);

  // Moves time on; each vertical blank crossed calls onVerticalBlank with the new
  // frame number, in order.
  void advance(int64_t nanoseconds);
  void advanceToNextVerticalBlank();

  std::function<void(uint64_t frame)> onVerticalBlank;

 private:
  int64_t now_ = 0;
  uint64_t frame_ = 0;
  double periodNs_;
  double nextBlankNs_;
};
