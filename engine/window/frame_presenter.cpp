#include "engine/window/frame_presenter.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.hpp"

namespace engine::window {

namespace {

// A frame handed over: which framebuffer holds it, its size, and the fence after its last draw.
struct PresentJob {
  int index = 0;
  GLsync drawn = nullptr;
  int width = 0, height = 0;
};

// The colour buffers in the order the window's visual keeps its pixels (BGRA on llvmpipe's X
// visuals), so the copy into the back buffer moves bytes without reordering them.
void SpecifyColor(GLuint texture, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

struct FramePresenter::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<PresentJob> jobs;
  bool busy[2] = {false, false};  // handed over and not shown yet
  bool stop = false;
  bool started = false;  // the thread has its context, or has failed to get it (`failure`)
  std::string failure;
  std::thread thread;
};

std::unique_ptr<FramePresenter> FramePresenter::Start(SDL_Window* window, void* presentContext, int width, int height,
                                                      bool vsync, std::string* error) {
  auto p = std::unique_ptr<FramePresenter>(new FramePresenter());
  p->shared_ = std::make_unique<Shared>();
  p->window_ = window;
  p->context_ = presentContext;
  p->vsync_ = vsync;
  p->width_ = width;
  p->height_ = height;
  glGenTextures(2, p->color_);
  glGenRenderbuffers(1, &p->depth_);
  glGenFramebuffers(2, p->fbo_);
  glBindRenderbuffer(GL_RENDERBUFFER, p->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  bool complete = true;
  for (int i = 0; i < 2; ++i) {
    SpecifyColor(p->color_[i], width, height);
    // One depth and stencil buffer serves both: the frames are drawn one after the other in this
    // context, and only their colour is read by the presenting thread.
    glBindFramebuffer(GL_FRAMEBUFFER, p->fbo_[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p->color_[i], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, p->depth_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    if (error) *error = "the frame buffers are incomplete";
    return nullptr;
  }
  // The shared buffers exist before the other context looks at them.
  glFinish();
  Shared& s = *p->shared_;
  s.thread = std::thread([raw = p.get()] { raw->Run(); });
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return s.started; });
  if (!s.failure.empty()) {
    lock.unlock();
    s.thread.join();
    if (error) *error = s.failure;
    return nullptr;
  }
  return p;
}

FramePresenter::~FramePresenter() {
  if (shared_ && shared_->thread.joinable()) {
    {
      const std::lock_guard lock(shared_->mutex);
      shared_->stop = true;
    }
    shared_->changed.notify_all();
    shared_->thread.join();
  }
  glDeleteFramebuffers(2, fbo_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(2, color_);
}

unsigned FramePresenter::framebuffer() const { return fbo_[current_]; }

void FramePresenter::Present() {
  GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();  // the rasteriser starts on the frame now, not when the presenting thread waits
  Shared& s = *shared_;
  {
    const std::lock_guard lock(s.mutex);
    s.busy[current_] = true;
    s.jobs.push_back({current_, drawn, width_, height_});
  }
  s.changed.notify_all();
  current_ ^= 1;
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return !s.busy[current_]; });
}

void FramePresenter::WaitUntilIdle() {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  s.changed.wait(lock, [&] { return !s.busy[0] && !s.busy[1]; });
}

void FramePresenter::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  WaitUntilIdle();
  width_ = width;
  height_ = height;
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  for (int i = 0; i < 2; ++i) {
    SpecifyColor(color_[i], width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_[i], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The presenting thread.
void FramePresenter::Run() {
  Shared& s = *shared_;
  const auto context = static_cast<SDL_GLContext>(context_);
  if (SDL_GL_MakeCurrent(window_, context) != 0) {
    const std::lock_guard lock(s.mutex);
    s.failure = std::string("the presenting context cannot be made current: ") + SDL_GetError();
    s.started = true;
    s.changed.notify_all();
    return;
  }
  SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
  GLuint read[2] = {0, 0};
  glGenFramebuffers(2, read);
  int readWidth = 0, readHeight = 0;  // the size the read framebuffers were attached at
  {
    const std::lock_guard lock(s.mutex);
    s.started = true;
  }
  s.changed.notify_all();
  for (;;) {
    PresentJob job;
    {
      std::unique_lock lock(s.mutex);
      s.changed.wait(lock, [&] { return !s.jobs.empty() || s.stop; });
      if (s.jobs.empty()) break;
      job = s.jobs.front();
      s.jobs.pop_front();
    }
    // The fence is the drawing context's: the frame is complete in memory once it is passed.
    while (glClientWaitSync(job.drawn, 0, 1'000'000'000) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(job.drawn);
    if (job.width != readWidth || job.height != readHeight) {
      for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, read[i]);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_[i], 0);
      }
      readWidth = job.width;
      readHeight = job.height;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read[job.index]);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, job.width, job.height, 0, 0, job.width, job.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    GLsync copied = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    SDL_GL_SwapWindow(window_);
    // The frame's buffer is free once the copy has read it (llvmpipe's swap has waited for it).
    while (glClientWaitSync(copied, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000) == GL_TIMEOUT_EXPIRED) {
    }
    glDeleteSync(copied);
    {
      const std::lock_guard lock(s.mutex);
      s.busy[job.index] = false;
    }
    s.changed.notify_all();
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glDeleteFramebuffers(2, read);
  SDL_GL_MakeCurrent(window_, nullptr);
}

}  // namespace engine::window
