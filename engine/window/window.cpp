/*
 * Owns the SDL window, the GL contexts and ImGui, and takes a frame from a cleared target to a
 * shown picture. Open builds either an offscreen context or a real window, the latter with a
 * presenting thread if one can be had, and the other methods branch on what exists. A frame runs
 * through BeginFrame, DrawOverlay and Swap; BeginFrame opens the ImGui frame that DrawOverlay
 * closes, so the two must come in pairs. Both bind the framebuffer that target() names, which
 * depends on the setup.
 */
#include "engine/window/window.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/core/log.hpp"
#include "engine/render/offscreen_context.hpp"
#include "engine/window/frame_presenter.hpp"
#include "engine/window/overlay_pass.hpp"

namespace engine::window {

// The SDL handles are plain pointers that Window's destructor frees, in an order that matters.
// They stay null, and the flags false, until their step in Open has succeeded.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  SDL_GLContext presentGl = nullptr;          // the presenting thread's, sharing `gl`'s objects
  std::unique_ptr<FramePresenter> presenter;  // null: frames are drawn into the back buffer and swapped here
  // Set when there is no window. The other methods test it to keep away from SDL.
  std::unique_ptr<render::OffscreenContext> offscreen;
  int width = 0;
  int height = 0;
  std::string driver;
  bool sdl = false;    // SDL_Init succeeded
  bool imgui = false;  // the ImGui context and its backends are up
  std::unique_ptr<OverlayPass> overlay;  // draws ImGui's lists; ImGui's own backend when it cannot
  // Used offscreen only, where BeginFrame measures ImGui's frame time itself.
  std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
};

namespace {
void InitImGui() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  // Without a file name ImGui neither loads nor saves window positions.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::StyleColorsDark();
}

// Needs a current GL context. A null result does not stop the window from opening: DrawOverlay
// then hands the draw data to ImGui's backend.
std::unique_ptr<OverlayPass> MakeOverlayPass() {
  std::string error;
  auto pass = std::make_unique<OverlayPass>();
  if (pass->Init(&error)) return pass;
  Log().warn("the overlay is drawn by ImGui's backend: {}", error);
  return nullptr;
}

// Frames shown from a thread of their own, unless LARKWOOD_DIRECT_PRESENT=1 asks for the swap on
// the drawing thread (or the second context cannot be had). `gl` is current and stays current.
std::unique_ptr<FramePresenter> StartPresenter(SDL_Window* window, SDL_GLContext gl, bool vsync, int width, int height,
                                               SDL_GLContext& presentGl) {
  const char* direct = std::getenv("LARKWOOD_DIRECT_PRESENT");
  if (direct && std::strcmp(direct, "1") == 0) return nullptr;
  // A new context shares with the one current at its creation, so `gl` must be current here. The
  // attribute is switched off again so that it does not affect contexts made later.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  presentGl = SDL_GL_CreateContext(window);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Creating a context also makes it current, so `gl` is put back before anything draws.
  SDL_GL_MakeCurrent(window, gl);
  std::string error = presentGl ? "" : std::string("no second context: ") + SDL_GetError();
  std::unique_ptr<FramePresenter> presenter =
      presentGl ? FramePresenter::Start(window, presentGl, width, height, vsync, &error) : nullptr;
  if (presenter) return presenter;
  Log().warn("frames are swapped on the drawing thread: {}", error);
  // Reached with a context when the presenter did not start. It is deleted and reset to null here,
  // so Window's destructor does not delete it a second time.
  if (presentGl) SDL_GL_DeleteContext(presentGl);
  presentGl = nullptr;
  return nullptr;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto w = std::unique_ptr<Window>(new Window());
  w->impl_ = std::make_unique<Impl>();
  Impl& impl = *w->impl_;
  // This path leaves `sdl`, `gl` and `window` unset, and the destructor then skips their teardown.
  if (options.offscreen) {
    impl.offscreen = render::OffscreenContext::Create(options.width, options.height, error);
    if (!impl.offscreen) return nullptr;
    impl.width = options.width;
    impl.height = options.height;
    impl.driver = "egl-surfaceless";
    InitImGui();
    // There is no SDL backend here to tell ImGui the size.
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(impl.width), static_cast<float>(impl.height));
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) Log().warn("the overlay cannot draw into the offscreen context");
    impl.imgui = true;
    impl.overlay = MakeOverlayPass();
    return w;
  }

  // On a failure below, the destructor undoes what was set up so far.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // From here on, an early return makes the destructor call SDL_Quit.
  impl.sdl = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  // With no display SDL quietly picks a driver that shows nothing; treat that as no display.
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    if (error) *error = "no display found (set DISPLAY, run under xvfb-run, or pass --headless)";
    return nullptr;
  }
  // SDL reads these when the window and context are created, so they must be set before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the outline highlight masks with it
  impl.driver = driver;
  impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                 options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!impl.window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl.gl = SDL_GL_CreateContext(impl.window);
  if (!impl.gl) {
    if (error) *error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl.window, impl.gl);
  // The interval applies to the current context, so this follows SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // The size is read back because the window may not get the one asked for. The presenter below
  // starts with the real one.
  SDL_GetWindowSize(impl.window, &impl.width, &impl.height);
  impl.presenter = StartPresenter(impl.window, impl.gl, options.vsync, impl.width, impl.height, impl.presentGl);

  // The ImGui context must exist before the two backends attach to it.
  InitImGui();
  ImGui_ImplSDL2_InitForOpenGL(impl.window, impl.gl);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  impl.imgui = true;
  impl.overlay = MakeOverlayPass();
  Log().info("window {}x{} on video driver \"{}\", GL {}, frames shown {}", impl.width, impl.height, impl.driver,
             reinterpret_cast<const char*>(glGetString(GL_VERSION)),
             impl.presenter ? "from a thread of their own" : "by the drawing thread");
  return w;
}

Window::~Window() {
  if (!impl_) return;
  // Deletes GL objects, so it has to run while a context still exists.
  impl_->overlay.reset();
  // The presenter shows frames through presentGl, so it goes before that context does.
  impl_->presenter.reset();
  if (impl_->presentGl) SDL_GL_DeleteContext(impl_->presentGl);
  if (impl_->imgui) {
    // The backends shut down before the ImGui context that holds their data, and while GL is still
    // there. The SDL one was not started offscreen.
    ImGui_ImplOpenGL3_Shutdown();
    if (!impl_->offscreen) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  // What used the contexts is gone, so they can go now, then the window they draw to, then SDL.
  impl_->offscreen.reset();
  if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  if (impl_->sdl) SDL_Quit();
}

// Gives an event to ImGui first and then to `sink`, even if ImGui wants it; the overlayWants
// methods tell callers when to ignore input. The pointer is to an SDL_Event that the next poll
// overwrites, so the sink must not keep it.
WindowEvents Window::PumpEvents(const std::function<void(const void*)>& sink) {
  WindowEvents out;
  if (impl_->offscreen) return out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (sink) sink(&e);
    if (e.type == SDL_QUIT) out.quit = true;
    if (e.type == SDL_WINDOWEVENT) {
      // If focus changes several times in one call, the last change decides `focused`.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.focusChanged = true;
        out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      }
      // Just the stored size changes here. The presenter follows at the next BeginFrame.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SDL_GetWindowSize(impl_->window, &impl_->width, &impl_->height);
    }
  }
  return out;
}

void Window::BeginFrame() {
  // Done before target() is asked, so that the framebuffer bound below is the one in use after the
  // resize.
  if (impl_->presenter) impl_->presenter->Resize(impl_->width, impl_->height);
  glBindFramebuffer(GL_FRAMEBUFFER, target().framebuffer);
  glViewport(0, 0, impl_->width, impl_->height);
  glClearColor(clear_[0], clear_[1], clear_[2], 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // The backends' new-frame calls come before ImGui::NewFrame, which works with the display size
  // and frame time set by then.
  ImGui_ImplOpenGL3_NewFrame();
  if (impl_->offscreen) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(impl_->width), static_cast<float>(impl_->height));
    const auto now = std::chrono::steady_clock::now();
    // ImGui needs a positive frame time, and two frames could fall on the same clock reading,
    // hence the floor of 0.1 ms.
    io.DeltaTime = std::max(1e-4f, std::chrono::duration<float>(now - impl_->lastFrame).count());
    impl_->lastFrame = now;
  } else {
    ImGui_ImplSDL2_NewFrame();
  }
  ImGui::NewFrame();
}

void Window::DrawOverlay() {
  // Closes the ImGui frame and builds the draw data fetched below. No widget may be added after
  // this until the next BeginFrame.
  ImGui::Render();
  // Bound again because drawing since BeginFrame may have left another framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, target().framebuffer);
  ImDrawData* data = ImGui::GetDrawData();
  // Reset first, so a frame without draw data or boxes does not report an earlier frame's count.
  unpainted_ = 0;
  if (!data) return;
  // The count walks triangles pixel by pixel on the CPU, so it runs only when boxes have been set.
  if (unpaintedBoxes_) unpainted_ = OverlayPass::UnpaintedPixels(*data, impl_->width, impl_->height, *unpaintedBoxes_);
  if (impl_->overlay) {
    impl_->overlay->Draw(*data, impl_->width, impl_->height);
  } else {
    ImGui_ImplOpenGL3_RenderDrawData(data);
  }
}

void Window::Swap() {
  if (impl_->offscreen) {
    // There is nothing to swap offscreen; this waits until the GPU has finished the frame.
    glFinish();
    return;
  }
  if (impl_->presenter) {
    impl_->presenter->Present();
  } else {
    SDL_GL_SwapWindow(impl_->window);
  }
}

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  const render::FrameTarget t = target();
  const size_t row = static_cast<size_t>(t.width) * 4;
  // Two buffers, because the rows are turned over on the way from one to the other: at a height of
  // 1080, output row 0 comes from raw row 1079.
  std::vector<unsigned char> raw(row * static_cast<size_t>(t.height)), pixels(raw.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
  // Framebuffer 0 has a back buffer but no colour attachments, and other framebuffers the reverse.
  // With framebuffer 0, take the screenshot before Swap, which leaves the back buffer's contents
  // undefined.
  glReadBuffer(t.framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  // Rows are packed without padding, as the size computed in `row` assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL rows start at the bottom; the PNG's at the top. The picture is opaque whatever the
  // blending left in the alpha channel.
  for (int y = 0; y < t.height; ++y)
    std::memcpy(pixels.data() + row * static_cast<size_t>(y), raw.data() + row * static_cast<size_t>(t.height - 1 - y),
                row);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return render::WritePng(file, t.width, t.height, pixels, error);
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
const char* Window::driver() const { return impl_->driver.c_str(); }
bool Window::offscreen() const { return impl_->offscreen != nullptr; }

// With a presenter the size comes from its framebuffer rather than from the window, so it belongs
// to the pixels really drawn to. Framebuffer 0 is the window's own back buffer.
render::FrameTarget Window::target() const {
  if (impl_->offscreen) return impl_->offscreen->target();
  if (impl_->presenter) return {impl_->presenter->framebuffer(), impl_->presenter->width(), impl_->presenter->height()};
  return {0, impl_->width, impl_->height};
}

// GetIO needs a context, so without one the answer is false.
bool Window::overlayWantsMouse() const { return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse; }
// WantTextInput is set while a text field is being edited, so a panel that merely has focus does
// not keep keys from the rest of the program.
bool Window::overlayWantsKeyboard() const { return ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput; }

}  // namespace engine::window
