// The console's TV picture in an SDL window, and the keyboard standing in for the
// controller and the media:
//   arrows: D-pad; Return: START; Backspace: SELECT; X: CROSS; C: CIRCLE;
//   S: SQUARE; T: TRIANGLE; F1: insert or eject the disc; F2: plug or pull USB storage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct WindowInput {
  enum Kind { ButtonDown, ButtonUp, ToggleDisc, ToggleUsb, Closed } kind;
  uint16_t buttons = 0;
};

class Window {
 public:
  // nullptr when no display can be opened.
  static std::unique_ptr<Window> open(bool mustOpen);
  ~Window();

  void show(const uint32_t* points, int width, int height);
  // Hands every pending keyboard and window event to the handler; called once a frame. A key
  // that went down is held for that frame even when it came up again (key_latch.h).
  void pump(const std::function<void(const WindowInput&)>& handler);

 private:
  struct Parts;
  explicit Window(Parts* parts) : parts_(parts) {}
  Parts* parts_;
};
