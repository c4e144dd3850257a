#include "engine/window/window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <cstring>
#include <vector>

#include "engine/core/log.hpp"

namespace engine::window {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  int width = 0;
  int height = 0;
  std::string driver;
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // With no display SDL quietly picks a driver that shows nothing; treat that as no display.
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) {
    if (error) *error = "no display found (set DISPLAY, run under xvfb-run, or pass --headless)";
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  auto w = std::unique_ptr<Window>(new Window());
  w->impl_ = std::make_unique<Impl>();
  Impl& impl = *w->impl_;
  impl.driver = driver;
  impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.width, options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!impl.window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  impl.gl = SDL_GL_CreateContext(impl.window);
  if (!impl.gl) {
    if (error) *error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(impl.window);
    SDL_Quit();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl.window, impl.gl);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  SDL_GetWindowSize(impl.window, &impl.width, &impl.height);

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;
  ImGui_ImplSDL2_InitForOpenGL(impl.window, impl.gl);
  ImGui_ImplOpenGL3_Init("#version 330 core");
  Log().info("window {}x{} on video driver \"{}\", GL {}", impl.width, impl.height, impl.driver,
             reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return w;
}

Window::~Window() {
  if (!impl_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  SDL_GL_DeleteContext(impl_->gl);
  SDL_DestroyWindow(impl_->window);
  SDL_Quit();
}

WindowEvents Window::PumpEvents(const std::function<void(const void*)>& sink) {
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (sink) sink(&e);
    if (e.type == SDL_QUIT) out.quit = true;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.focusChanged = true;
        out.focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetWindowSize(impl_->window, &impl_->width, &impl_->height);
    }
  }
  return out;
}

void Window::BeginFrame() {
  glViewport(0, 0, impl_->width, impl_->height);
  glClearColor(clear_[0], clear_[1], clear_[2], 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
}

void Window::DrawOverlay() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

bool Window::SaveScreenshot(const std::filesystem::path& file) {
  const int w = impl_->width, h = impl_->height;
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);  // GL rows start at the bottom
  const bool ok = stbi_write_png(file.string().c_str(), w, h, 4, pixels.data(), w * 4) != 0;
  if (ok) {
    Log().info("screenshot written to {}", file.string());
  } else {
    Log().error("cannot write screenshot {}", file.string());
  }
  return ok;
}

int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
const char* Window::driver() const { return impl_->driver.c_str(); }

}  // namespace engine::window
