#include "run/key_latch.h"

#include <gtest/gtest.h>
#include <sdk/pad.h>

#include <vector>

namespace {

// A key event of a frame: 'd' the key went down, 'u' it came up.
struct KeyEvent {
  char what;
  uint16_t button;
};

// The buttons the program sees in each frame as the window hands the events over.
std::vector<uint16_t> heldPerFrame(const std::vector<std::vector<KeyEvent>>& frames) {
  KeyLatch latch;
  uint16_t held = 0;
  std::vector<uint16_t> seen;
  for (const std::vector<KeyEvent>& events : frames) {
    held &= static_cast<uint16_t>(~latch.startFrame());
    for (const KeyEvent& event : events) {
      if (event.what == 'd') {
        latch.down(event.button);
        held |= event.button;
      } else {
        held &= static_cast<uint16_t>(~latch.up(event.button));
      }
    }
    seen.push_back(held);
  }
  return seen;
}

constexpr uint16_t X = PAD_CROSS;  // the keys X and Up
constexpr uint16_t U = PAD_UP;

// A key that goes down is seen for at least the frame it went down in, however short the press.
TEST(KeyLatch, AKeyThatWentDownIsHeldForAtLeastOneFrame) {
  const struct {
    const char* name;
    std::vector<std::vector<KeyEvent>> frames;
    std::vector<uint16_t> held;
  } cases[] = {
      {"down and up between two frames", {{{'d', X}, {'u', X}}, {}, {}}, {X, 0, 0}},
      {"held over frames", {{{'d', X}}, {}, {{'u', X}}, {}}, {X, X, 0, 0}},
      {"down, up and down again", {{{'d', X}, {'u', X}, {'d', X}}, {}, {{'u', X}}}, {X, X, 0}},
      {"up and down again while held", {{{'d', X}}, {{'u', X}, {'d', X}}, {}}, {X, X, X}},
      {"a short press again in the next frame", {{{'d', X}, {'u', X}}, {{'d', X}, {'u', X}}, {}}, {X, X, 0}},
      {"one key short, another held", {{{'d', X}, {'d', U}, {'u', X}}, {}, {{'u', U}}}, {X | U, U, 0}},
      {"a key up that never went down", {{{'u', X}}, {}}, {0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.held, heldPerFrame(c.frames)) << c.name;
}

}  // namespace
