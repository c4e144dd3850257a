// A window on the display shows each frame drawn, whether frames are shown from a thread of
// their own or swapped on the drawing thread: each of a run of frames, cleared to a colour of
// its own, reads back before its swap as that colour and then reaches the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <epoxy/gl.h>
#include <xcb/xcb.h>

#include "engine/window/window.hpp"

namespace {

struct PresentCase {
  const char* name;
  const char* direct;  // LARKWOOD_DIRECT_PRESENT
};

class WindowPresentTest : public ::testing::TestWithParam<PresentCase> {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    // The X server may be starting over after its last client left: try again for a moment.
    for (int attempt = 0; attempt < 50; ++attempt) {
      x_ = xcb_connect(nullptr, nullptr);
      if (!xcb_connection_has_error(x_)) break;
      xcb_disconnect(x_);
      x_ = nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!x_) GTEST_SKIP() << "the display cannot be opened";
    setenv("LARKWOOD_DIRECT_PRESENT", GetParam().direct, 1);
    engine::window::WindowOptions options;
    options.width = 160;
    options.height = 120;
    std::string error;
    window_ = engine::window::Window::Open(options, &error);
    unsetenv("LARKWOOD_DIRECT_PRESENT");
    if (!window_) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override {
    window_.reset();
    if (x_) xcb_disconnect(x_);
  }

  // The screen's pixel at its centre, where the centred window lies, as 0xRRGGBB (a screen of
  // 24 bits a pixel, kept in 32).
  uint32_t ScreenCentre() const {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
    const auto x = static_cast<int16_t>(screen->width_in_pixels / 2),
               y = static_cast<int16_t>(screen->height_in_pixels / 2);
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(x_, xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, x, y, 1, 1, ~0u), nullptr);
    if (!image) return 0xdeadbeefu;
    uint32_t pixel = 0xdeadbeefu;
    if (xcb_get_image_data_length(image) >= 4) {
      const uint8_t* p = xcb_get_image_data(image);
      pixel = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    std::free(image);
    return pixel;
  }

  // The centre of the frame being drawn, as 0xRRGGBB.
  uint32_t DrawnCentre() const {
    const engine::render::FrameTarget t = window_->target();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
    glReadBuffer(t.framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    uint8_t rgba[4] = {0, 0, 0, 0};
    glReadPixels(t.width / 2, t.height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return static_cast<uint32_t>(rgba[0]) << 16 | static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
  }

  xcb_connection_t* x_ = nullptr;
  std::unique_ptr<engine::window::Window> window_;
};

TEST_P(WindowPresentTest, ShowsEachFrameDrawn) {
  // Red, green, blue, grey, then yellow, in whole steps of 1/255.
  const uint32_t colours[] = {0xff0000u, 0x00ff00u, 0x0000ffu, 0x808080u, 0xffff00u};
  for (const uint32_t c : colours) {
    window_->SetClearColor(static_cast<float>(c >> 16) / 255.f, static_cast<float>((c >> 8) & 0xff) / 255.f,
                           static_cast<float>(c & 0xff) / 255.f);
    window_->BeginFrame();
    EXPECT_EQ(DrawnCentre(), c);
    window_->EndFrame();
    // A frame reaches the screen a little after its hand-over.
    uint32_t shown = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((shown = ScreenCentre()) != c && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(shown, c) << std::hex << "drawn 0x" << c << ", shown 0x" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Present, WindowPresentTest,
                         ::testing::Values(PresentCase{"FromItsOwnThread", "0"},
                                           PresentCase{"OnTheDrawingThread", "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
