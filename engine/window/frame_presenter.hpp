#pragma once
// Shows the window's frames from a thread of its own. Each frame is drawn into one of two
// framebuffers of the presenter's; `Present` hands the finished one over and the next frame is
// drawn into the other while the presenting thread, with a GL context that shares the frames'
// colour buffers, waits for the frame to be finished, copies it into the window's back buffer and
// swaps. So the CPU work on one frame overlaps the rasterising and the showing of the one before
// (on llvmpipe the swap waits for the rasteriser threads, then for the X server to take the
// picture). A framebuffer is drawn into again only once the frame it held has been shown.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::window {

class FramePresenter {
 public:
  // The window's drawing context must be current on the calling thread; `presentContext` (an
  // SDL_GLContext made for `window`, sharing that context's objects) is made current on the
  // presenting thread. Null, with why in `error`, when the framebuffers cannot be made.
  static std::unique_ptr<FramePresenter> Start(SDL_Window* window, void* presentContext, int width, int height,
                                               bool vsync, std::string* error);
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;
  // Shows what was handed over, then stops the thread; the drawing context must be current.
  ~FramePresenter();

  // Where the frame being drawn goes: `width` x `height`, colour, depth and stencil.
  unsigned framebuffer() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // Hands the frame drawn into framebuffer() to the presenting thread, then waits until the next
  // framebuffer's frame has been shown.
  void Present();
  // After the frames handed over are shown, gives the framebuffers a new size.
  void Resize(int width, int height);

 private:
  FramePresenter() = default;
  struct Shared;
  void Run();
  void WaitUntilIdle();

  std::unique_ptr<Shared> shared_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  int width_ = 0, height_ = 0;
  unsigned color_[2] = {0, 0}, depth_ = 0, fbo_[2] = {0, 0};
  int current_ = 0;  // the framebuffer being drawn into
};

}  // namespace engine::window
