/*
 * Shows the console's frames in an SDL window and turns keyboard events into controller and media
 * inputs. open starts SDL's video subsystem only when a display, or a named driver for a window
 * that must open, is there. Every failure path in open, and the destructor, quits that subsystem
 * again. show streams each frame into a texture stretched over the window, and pump reports key
 * and window events, with a KeyLatch deciding when a button release is reported.
 */
#include "run/window.h"

#include <sdk/pad.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "run/key_latch.h"

// SDL handles owned by the Window. width and height record the size of the current texture, which
// show compares against each frame.
struct Window::Parts {
  KeyLatch keys;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

namespace {

constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 512;

uint16_t buttonForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return PAD_UP;
    case SDLK_RIGHT: return PAD_RIGHT;
    case SDLK_DOWN: return PAD_DOWN;
    case SDLK_LEFT: return PAD_LEFT;
    case SDLK_RETURN: return PAD_START;
    case SDLK_BACKSPACE: return PAD_SELECT;
    case SDLK_x: return PAD_CROSS;
    case SDLK_c: return PAD_CIRCLE;
    case SDLK_s: return PAD_SQUARE;
    case SDLK_t: return PAD_TRIANGLE;
    default: return 0;
  }
}

bool displayThere() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// SDL falls back to a driver that shows nothing (offscreen, dummy) when no display is there;
// such a driver counts only when SDL_VIDEODRIVER names it.
bool showsWindows() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  // For example, "dummy" counts when SDL_VIDEODRIVER=dummy is set, but not when SDL fell back to
  // it on its own.
  return (driver != "offscreen" && driver != "dummy") || (chosen != nullptr && driver == chosen);
}

}  // namespace

std::unique_ptr<Window> Window::open(bool mustOpen) {
  // Without a display SDL is not asked, unless SDL_VIDEODRIVER names a driver for a window that
  // must open: its probes for a display would print complaints of their own.
  if (!displayThere() && !(mustOpen && std::getenv("SDL_VIDEODRIVER") != nullptr)) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  if (!showsWindows()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  auto* parts = new Parts;
  parts->window = SDL_CreateWindow("Corvane console", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kInitialWidth,
                                   kInitialHeight, SDL_WINDOW_RESIZABLE);
  // A null renderer also covers a failed window, so one cleanup path handles both.
  parts->renderer = parts->window ? SDL_CreateRenderer(parts->window, -1, 0) : nullptr;
  if (parts->renderer == nullptr) {
    if (parts->window) SDL_DestroyWindow(parts->window);
    delete parts;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(parts));
}

Window::~Window() {
  if (parts_->texture) SDL_DestroyTexture(parts_->texture);
  SDL_DestroyRenderer(parts_->renderer);
  SDL_DestroyWindow(parts_->window);
  delete parts_;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::show(const uint32_t* points, int width, int height) {
  // The texture is remade only when the frame size changes, for example from 640x448 to 640x512.
  if (parts_->texture == nullptr || parts_->width != width || parts_->height != height) {
    if (parts_->texture) SDL_DestroyTexture(parts_->texture);
    parts_->texture =
        SDL_CreateTexture(parts_->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (parts_->texture) SDL_SetTextureBlendMode(parts_->texture, SDL_BLENDMODE_NONE);
    parts_->width = width;
    parts_->height = height;
  }
  if (parts_->texture == nullptr) return;
  // The pitch is width*4 because ABGR8888 uses four bytes per pixel, with rows packed and no
  // padding between them.
  SDL_UpdateTexture(parts_->texture, nullptr, points, width * 4);
  SDL_RenderClear(parts_->renderer);
  // Null rectangles stretch the frame over the whole window, so resizing the window scales the
  // picture.
  SDL_RenderCopy(parts_->renderer, parts_->texture, nullptr, nullptr);
  SDL_RenderPresent(parts_->renderer);
}

void Window::pump(const std::function<void(const WindowInput&)>& handler) {
  // Releases held back from the previous frame are reported before this frame's events.
  if (const uint16_t late = parts_->keys.startFrame()) handler({WindowInput::ButtonUp, late});
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      handler({WindowInput::Closed, 0});
    } else if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && !event.key.repeat) {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool down = event.type == SDL_KEYDOWN;
      if (down && key == SDLK_F1) handler({WindowInput::ToggleDisc, 0});
      if (down && key == SDLK_F2) handler({WindowInput::ToggleUsb, 0});
      const uint16_t button = buttonForKey(key);
      // F1 and F2 map to no button, so they stop here after their toggle.
      if (button == 0) continue;
      if (down) {
        parts_->keys.down(button);
        handler({WindowInput::ButtonDown, button});
      } else if (const uint16_t now = parts_->keys.up(button)) {
        handler({WindowInput::ButtonUp, now});
      }
    }
  }
}
