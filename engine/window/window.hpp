#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context and an ImGui layer, or the same
// without a window (an EGL context drawing into a framebuffer of its own) for screenshots on a
// machine with no display. Only this module and the input and render modules see SDL and GL.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/renderer.hpp"

namespace engine::window {

struct WindowOptions {
  std::string title = "Larkwood";
  int width = 1280;        // px
  int height = 720;        // px
  bool vsync = false;      // the frame cap comes from the target frame rate instead
  bool offscreen = false;  // no window and no display: draw into an EGL framebuffer
};

// What the window saw since the last pump that the rest of the engine cares about.
struct WindowEvents {
  bool quit = false;
  bool focusChanged = false;
  bool focused = true;
};

class Window {
 public:
  // Null with a one-line reason when no display is available (SDL's offscreen and dummy drivers
  // do not count as a display) or the GL context cannot be made.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();

  // Feeds every pending SDL event to ImGui and to `sink` (the input module listens there).
  WindowEvents PumpEvents(const std::function<void(const void* sdlEvent)>& sink = {});
  void BeginFrame();  // clears the back buffer and starts the ImGui frame
  void EndFrame() {   // renders ImGui and swaps
    DrawOverlay();
    Swap();
  }
  void DrawOverlay();  // renders the ImGui frame into the back buffer
  // From the next DrawOverlay on, counts the pixels of `boxes` the overlay leaves without a fully
  // opaque paint (see overlayUnpaintedPixels); null: nothing is counted.
  void CountUnpaintedOverlay(const std::vector<render::PixelBox>* boxes) { unpaintedBoxes_ = boxes; }
  long overlayUnpaintedPixels() const { return unpainted_; }
  void Swap();
  // The back buffer as PNG, before the swap; false, with why in `error`, when it is not written.
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error = nullptr);
  int width() const;
  int height() const;
  const char* driver() const;
  bool offscreen() const;
  // Where a renderer draws this window's frame.
  render::FrameTarget target() const;
  void SetClearColor(float r, float g, float b) { clear_[0] = r, clear_[1] = g, clear_[2] = b; }
  // True while ImGui wants the mouse or the keyboard for itself (over an overlay window, in a
  // text field); the game's input should leave them alone then.
  bool overlayWantsMouse() const;
  bool overlayWantsKeyboard() const;

 private:
  Window() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float clear_[3] = {0.53f, 0.72f, 0.86f};
  const std::vector<render::PixelBox>* unpaintedBoxes_ = nullptr;
  long unpainted_ = 0;
};

}  // namespace engine::window
