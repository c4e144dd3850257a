/*
 * Checks where the overlay places ads, what it paints and which boxes it reports as opaque. Most
 * tests put the simulator into a known state by pumping its clock, draw one ImGui frame without a
 * window, and look in the resulting draw data for box corners or unpainted pixels. The last test
 * draws into a real window and saves pictures, and is skipped where none can be opened. The
 * helpers pump fixed, rising times, so the banner helper has to run before the rewarded one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "engine/core/world.hpp"
#include "engine/platform/services/desktop_services.hpp"
#include "engine/window/overlay_pass.hpp"
#include "engine/window/window.hpp"

namespace {

using namespace engine::platform;

// StayOpen keeps a rewarded ad on screen until it is closed, so a test can draw it without minding
// the countdown.
SimulatorSettings OverlaySettings() {
  SimulatorSettings s;
  s.analyticsFile.clear();
  s.initLatency = 0;
  s.defaults.latency = 0.1;
  s.rewardedChoice = UserChoice::StayOpen;
  return s;
}

// Vertices of every draw list of the last rendered ImGui frame.
bool HasVertex(ImVec2 p) {
  // The draw data belongs to the last Render, so this must be called after a Draw and before the
  // context is destroyed. A box with square corners has vertices exactly at them, which is why a
  // corner can stand for the box.
  const ImDrawData* data = ImGui::GetDrawData();
  for (int i = 0; i < data->CmdListsCount; ++i)
    for (const ImDrawVert& v : data->CmdLists[i]->VtxBuffer)
      if (std::abs(v.pos.x - p.x) < 0.01f && std::abs(v.pos.y - p.y) < 0.01f) return true;
  return false;
}

// A banner strip along the bottom and a medium rectangle at its dp place, loaded and shown.
auto ShowBannerAndMediumRectangle(ServiceSimulator& sim) {
  auto banner = sim.services().mobileAds->CreateBannerView("B", {320, 50}, {true, 0, 0});
  auto mrec = sim.services().mobileAds->CreateBannerView("M", kMediumRectangle, {false, 75, 235});
  banner->Load({});
  mrec->Load({});
  // Adding 0.1 three times gives slightly more than 0.3, so the pumps run at 0, 0.1 and 0.2. That
  // is enough for a latency of 0.1.
  for (double t = 0; t <= 0.3; t += 0.1) sim.Pump(t);
  return std::make_pair(banner, mrec);
}

void ShowRewardedAd(ServiceSimulator& sim) {
  sim.services().mediation->Initialize([] {});
  sim.Pump(0.4);
  sim.services().mediation->LoadRewarded("R");
  // The load asked for at 0.4 is due at 0.5, so the ad is ready before the show below.
  sim.Pump(0.6);
  sim.services().mediation->ShowRewarded("R");
  sim.Pump(0.7);
}

// Owns an ImGui context with no window or renderer behind it. The context is global, so only one
// of these should live at a time.
class OverlayFrame {
 public:
  OverlayFrame(float w, float h) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name, ImGui does not write its settings to disk.
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(w, h);
    unsigned char* pixels = nullptr;
    int tw = 0, th = 0;
    // Asking for the pixels builds the font atlas, which a renderer would otherwise do before the
    // first frame. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &tw, &th);
  }
  ~OverlayFrame() { ImGui::DestroyContext(); }
  void Draw(ServiceSimulator& sim) {
    ImGui::GetIO().DeltaTime = 1.f / 60.f;
    ImGui::NewFrame();
    DrawServicesOverlay(sim);
    ImGui::Render();
  }
};

TEST(ServicesOverlayTest, BannerAndMediumRectangleSitAtTheirPlacesScaledToTheWindow) {
  OverlayState s;
  s.screenWidth = 1080;
  s.screenHeight = 1920;
  // 480 dpi over the Android base of 160 gives 3 pixels per dp. The window is half the device
  // size, so 300 dp becomes 300 * 3 * 0.5 = 450 window pixels.
  s.dpi = 480;
  BannerViewState mrec{"M", false, 25, 473, 300, 250, true};
  OverlayRect r = BannerRectOnWindow(mrec, s, 540, 960);  // a window at half the device size
  EXPECT_FLOAT_EQ(r.x, 25 * 3 * 0.5f);
  EXPECT_FLOAT_EQ(r.y, 473 * 3 * 0.5f);
  EXPECT_FLOAT_EQ(r.width, 450);
  EXPECT_FLOAT_EQ(r.height, 375);
  // 360 dp at 3 pixels each fill the 1080 wide screen, so the centred strip starts at 0. Its 50 dp
  // are 150 pixels, measured up from the bottom.
  BannerViewState strip{"B", true, 0, 0, 360, 50, true};
  r = BannerRectOnWindow(strip, s, 1080, 1920);
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 1920 - 150);
}

TEST(ServicesOverlayTest, DrawsVisibleViewsAndTheFullScreenAdOverThem) {
  ServiceSimulator sim(OverlaySettings());
  const auto views = ShowBannerAndMediumRectangle(sim);
  OverlayFrame frame(1280, 720);
  frame.Draw(sim);
  // One dp is one pixel here: the 320 wide strip starts at (1280 - 320) / 2 = 480 and its top is
  // at 720 - 50 = 670.
  EXPECT_TRUE(HasVertex({480, 670})) << "banner strip centred at the bottom";
  EXPECT_TRUE(HasVertex({800, 720}));
  EXPECT_TRUE(HasVertex({75, 235})) << "medium rectangle at its dp place";
  EXPECT_TRUE(HasVertex({375, 485}));
  views.second->Hide();
  frame.Draw(sim);
  EXPECT_FALSE(HasVertex({75, 235}));

  ShowRewardedAd(sim);
  frame.Draw(sim);
  EXPECT_FALSE(HasVertex({480, 670})) << "the full-screen ad covers the banner";
  EXPECT_TRUE(HasVertex({1280, 720}));
}

// The boxes the overlay is said to paint fully opaque are painted so, pixel for pixel: the banner
// strip and the medium rectangle, then the full-screen ad's card over them.
TEST(ServicesOverlayTest, ItsOpaqueBoxesArePaintedFullyOpaque) {
  ServiceSimulator sim(OverlaySettings());
  const auto views = ShowBannerAndMediumRectangle(sim);
  OverlayFrame frame(1280, 720);
  const auto painted = [&](size_t boxes) {
    std::vector<OverlayRect> rects;
    // The boxes are asked for before drawing, with no pump in between, so both describe the same
    // simulator state.
    ServicesOverlayOpaqueBoxes(sim, 1280, 720, rects);
    EXPECT_EQ(rects.size(), boxes);
    std::vector<engine::render::PixelBox> px;
    long area = 0;
    for (const OverlayRect& r : rects) {
      px.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                    static_cast<int>(r.y + r.height)});
      area += static_cast<long>(r.width * r.height);
    }
    frame.Draw(sim);
    // Guards against boxes of no size, for which the pixel check below would pass without testing
    // anything.
    EXPECT_GT(area, 0);
    EXPECT_EQ(engine::window::OverlayPass::UnpaintedPixels(*ImGui::GetDrawData(), 1280, 720, px), 0);
  };
  painted(2);
  ShowRewardedAd(sim);
  // With the full-screen ad up only its card is reported; the two banner boxes are no longer in
  // the list.
  painted(1);
}

// Under a display (xvfb-run) the overlay is drawn into a real window and saved; set
// LARKWOOD_SCREENSHOT_DIR to keep the pictures.
TEST(ServicesOverlayTest, WindowShowsEachAdFormat) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  std::string error;
  auto window = engine::window::Window::Open({}, &error);
  if (!window) GTEST_SKIP() << error;
  const char* keep = std::getenv("LARKWOOD_SCREENSHOT_DIR");
  const std::filesystem::path dir = keep ? keep : std::filesystem::temp_directory_path();
  SimulatorSettings s = OverlaySettings();
  // The simulated device takes the window's size, so the overlay needs no scaling between the two.
  s.device.width = window->width();
  s.device.height = window->height();
  ServiceSimulator sim(s);
  auto banner = sim.services().mobileAds->CreateBannerView("ca-app-pub-3940256099942544/6300978111", {1280, 50}, {true, 0, 0});
  banner->Load({});
  for (double t = 0; t <= 0.3; t += 0.1) sim.Pump(t);
  auto shoot = [&](const char* name) {
    window->PumpEvents();
    window->BeginFrame();
    DrawServicesOverlay(sim);
    window->DrawOverlay();
    // The picture is taken before Swap, while the frame just drawn is still the current one. Only
    // the saving is checked, not what the picture shows.
    EXPECT_TRUE(window->SaveScreenshot(dir / name));
    window->Swap();
  };
  shoot("services-banner.png");
  auto mrec = sim.services().mobileAds->CreateBannerView("mrec", kMediumRectangle, {false, 75, 235});
  mrec->Load({});
  // The strip is hidden so that the second picture holds the medium rectangle alone.
  banner->Hide();
  sim.Pump(0.5);
  shoot("services-mrec.png");
  sim.services().mediation->Initialize([] {});
  sim.Pump(0.6);
  sim.services().mediation->LoadInterstitial("YOUR_ANDROID_INTERSTITIAL_AD_UNIT_ID");
  sim.Pump(0.8);
  sim.services().mediation->ShowInterstitial("YOUR_ANDROID_INTERSTITIAL_AD_UNIT_ID");
  sim.Pump(2.0);
  shoot("services-interstitial.png");
}

}  // namespace
