// The simulated ads as the player sees them, drawn with ImGui over the game.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/services/desktop_services.hpp"

namespace engine::platform {

// Defined in desktop_services.cpp and declared again here because the shared header leaves it out;
// the two signatures must stay the same.
DesktopServices* ActiveDesktopServices();

// Converts dp to device pixels, then scales each axis to the window. A 320x50 dp banner at 320 dpi
// on a 1080x1920 screen, shown in a 540x960 window, has 2 px per dp and scales of 0.5, so it is
// 320x50 px; anchored at the bottom it lands at x 110, y 910.
OverlayRect BannerRectOnWindow(const BannerViewState& b, const OverlayState& s, float windowWidth, float windowHeight) {
  // The service places views in dp on the device screen; the window may be another size.
  const float pxPerDp = s.dpi / 160.f;
  // An unset screen size leaves the scale at 1 instead of dividing by zero.
  const float sx = s.screenWidth > 0 ? windowWidth / static_cast<float>(s.screenWidth) : 1.f;
  const float sy = s.screenHeight > 0 ? windowHeight / static_cast<float>(s.screenHeight) : 1.f;
  OverlayRect r;
  r.width = static_cast<float>(b.width) * pxPerDp * sx;
  r.height = static_cast<float>(b.height) * pxPerDp * sy;
  // An anchored banner is centred on the bottom edge and its x and y are ignored.
  if (b.anchoredBottom) {
    r.x = (windowWidth - r.width) * 0.5f;
    r.y = windowHeight - r.height;
  } else {
    r.x = static_cast<float>(b.x) * pxPerDp * sx;
    r.y = static_cast<float>(b.y) * pxPerDp * sy;
  }
  return r;
}

namespace {

constexpr float kCardRounding = 12.f, kNativeBannerRounding = 8.f;  // px

// The full-screen ad's card, in the middle of the display.
void FullScreenCard(ImVec2 display, ImVec2& min, ImVec2& max) {
  // Drawing and opaque-box reporting both take the card from here, so they cannot drift apart. A
  // 1000x800 display gives (200, 200) to (800, 600).
  const ImVec2 c(display.x * 0.5f, display.y * 0.5f);
  const float w = display.x * 0.6f, h = display.y * 0.5f;
  min = ImVec2(c.x - w / 2, c.y - h / 2);
  max = ImVec2(c.x + w / 2, c.y + h / 2);
}

// Leaves 10 px on each side until the width reaches its cap of 720: a 500 px display gives x 10 to
// 490, a 1000 px one gives 140 to 860. Also shared by drawing and box reporting.
void NativeBannerBox(ImVec2 display, ImVec2& min, ImVec2& max) {
  const float w = std::min(display.x - 20.f, 720.f), h = 72.f;
  min = ImVec2(display.x / 2 - w / 2, 10);
  max = ImVec2(display.x / 2 + w / 2, 10 + h);
}

// The whole pixels a filled rectangle paints fully: inside its round corners and a pixel clear of
// their smoothed edge.
void AddInnerPixels(ImVec2 min, ImVec2 max, float rounding, std::vector<OverlayRect>& out) {
  // The inset drops whole edge strips, not just the corners, which keeps the result one plain
  // rectangle. With rounding 12, a card from 200 to 800 is reported as 213 to 787.
  const float inset = rounding >= 0.5f ? rounding + 1.f : 0.f;
  // Rounding inwards leaves out pixels that are only partly covered: 10.4 to 20.6 becomes 11 to
  // 20. A box with nothing left is not added.
  const float x0 = std::ceil(min.x + inset), y0 = std::ceil(min.y + inset);
  const float x1 = std::floor(max.x - inset), y1 = std::floor(max.y - inset);
  if (x0 < x1 && y0 < y1) out.push_back({x0, y0, x1 - x0, y1 - y0});
}

void Label(ImDrawList* dl, ImVec2 at, float size, ImU32 colour, const std::string& text) {
  dl->AddText(ImGui::GetFont(), size, at, colour, text.c_str());
}

void DrawBanner(ImDrawList* dl, const BannerViewState& b, const OverlayState& s, ImVec2 display) {
  const OverlayRect r = BannerRectOnWindow(b, s, display.x, display.y);
  // The kind is inferred from placement and height: a 300x250 view placed by x and y counts as the
  // rectangle, while a 320x50 one placed the same way is still labelled a banner.
  const bool mrec = !b.anchoredBottom && b.height >= 200;
  const ImU32 fill = mrec ? IM_COL32(40, 96, 170, 255) : IM_COL32(250, 200, 40, 255);
  const ImU32 ink = mrec ? IM_COL32(255, 255, 255, 255) : IM_COL32(30, 30, 30, 255);
  dl->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), fill);
  dl->AddRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), IM_COL32(20, 20, 20, 255), 0, 0, 2.f);
  // Text follows the banner's height within limits: 50 px gives size 15, 250 px stops at 22.
  const float size = std::clamp(r.height * 0.3f, 12.f, 22.f);
  // Long unit names are cut at the banner's edge instead of running over the game.
  dl->PushClipRect(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), true);
  Label(dl, ImVec2(r.x + 8, r.y + 4), size, ink, mrec ? "Ad · 300x250" : "Ad · banner");
  Label(dl, ImVec2(r.x + 8, r.y + 4 + size), size * 0.7f, ink, b.unit);
  dl->PopClipRect();
}

// Uses a real ImGui window, unlike the other ads, because its close buttons need input.
void DrawFullScreen(ServiceSimulator& sim, const FullScreenView& f, const OverlayState& s, ImVec2 display) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(display);
  // Focus is requested again each frame, which keeps the ad in front of other ImGui windows.
  ImGui::SetNextWindowFocus();
  // Alpha 250 lets a little of the game through, which is why the opaque boxes count only the card
  // and not the whole display.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(18, 18, 28, 250));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.f);
  ImGui::Begin("##services-full-screen-ad", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImVec2 cardMin, cardMax;
  FullScreenCard(display, cardMin, cardMax);
  dl->AddRectFilled(cardMin, cardMax, IM_COL32(200, 60, 90, 255), kCardRounding);
  const std::string title = f.kind == "rewarded" ? "Rewarded ad" : f.kind == "app-open" ? "App-open ad"
                            : f.kind == "native"  ? "Native full-screen ad"
                                                  : "Interstitial ad";
  Label(dl, ImVec2(cardMin.x + 24, cardMin.y + 20), 40.f, IM_COL32(255, 255, 255, 255), title);
  Label(dl, ImVec2(cardMin.x + 24, cardMin.y + 70), 20.f, IM_COL32(255, 230, 230, 255), f.unit);
  const double left = f.countdownEnd - s.now;
  const float bx = display.x - 150, by = 20;
  if (left > 0) {
    // Rounding up means the text never shows 0 while time remains: 4.2 s left reads 5, 0.1 s reads
    // 1.
    const std::string text = (f.rewarded ? "Reward in " : "Close in ") + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    Label(dl, ImVec2(cardMin.x + 24, cardMax.y - 60), 32.f, IM_COL32(255, 255, 255, 255), text);
    // Before the countdown ends only a rewarded ad offers a way out. Both buttons make the same
    // call, so what an early close means is decided by the simulator.
    if (f.rewarded) {
      ImGui::SetCursorPos(ImVec2(bx, by));
      if (ImGui::Button("Close early", ImVec2(130, 36))) sim.UserCloses();
    }
  } else {
    Label(dl, ImVec2(cardMin.x + 24, cardMax.y - 60), 32.f, IM_COL32(255, 255, 255, 255),
          f.rewarded ? "Reward earned" : "Thanks for watching");
    ImGui::SetCursorPos(ImVec2(bx, by));
    if (ImGui::Button("X  Close", ImVec2(130, 36))) sim.UserCloses();
  }
  // ImGui needs End after every Begin, and each style push above needs its matching pop, so an
  // early return must not skip these lines.
  ImGui::End();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
}

// Painted on the foreground list, so it also covers a full-screen ad's window. It takes no input.
void DrawConsent(ImVec2 display) {
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const ImVec2 c(display.x * 0.5f, display.y * 0.5f);
  dl->AddRectFilled(ImVec2(0, 0), display, IM_COL32(0, 0, 0, 140));
  dl->AddRectFilled(ImVec2(c.x - 260, c.y - 120), ImVec2(c.x + 260, c.y + 120), IM_COL32(245, 245, 245, 255), 10.f);
  Label(dl, ImVec2(c.x - 236, c.y - 100), 28.f, IM_COL32(20, 20, 20, 255), "Your privacy choices");
  Label(dl, ImVec2(c.x - 236, c.y - 50), 18.f, IM_COL32(60, 60, 60, 255), "The simulated user is answering...");
}

}  // namespace

// Paint only: the Install shape is drawn, not an ImGui button, so nothing here reacts to a click.
void DrawNativeBanner(ImDrawList* dl, const std::string& owner, ImVec2 display) {
  ImVec2 a, b;
  NativeBannerBox(display, a, b);
  dl->AddRectFilled(a, b, IM_COL32(245, 245, 240, 255), kNativeBannerRounding);
  dl->AddRect(a, b, IM_COL32(40, 140, 70, 255), 8.f, 0, 3.f);
  dl->AddRectFilled(ImVec2(a.x + 10, a.y + 10), ImVec2(a.x + 62, a.y + 62), IM_COL32(40, 140, 70, 255), 6.f);
  dl->AddRectFilled(ImVec2(b.x - 130, a.y + 18), ImVec2(b.x - 14, b.y - 18), IM_COL32(40, 140, 70, 255), 18.f);
  Label(dl, ImVec2(b.x - 112, a.y + 26), 20.f, IM_COL32(255, 255, 255, 255), "Install");
  Label(dl, ImVec2(a.x + 74, a.y + 10), 22.f, IM_COL32(30, 30, 30, 255), "Ad · native banner");
  Label(dl, ImVec2(a.x + 74, a.y + 40), 16.f, IM_COL32(90, 90, 90, 255), owner);
}

// Works from one reading of the state per frame. Order matters on the foreground list: later
// shapes cover earlier ones, so the consent form comes last.
void DrawServicesOverlay(ServiceSimulator& sim) {
  if (!ImGui::GetCurrentContext()) return;
  const OverlayState s = sim.overlay();
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  if (display.x <= 0 || display.y <= 0) return;
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  // A full-screen ad covers every view under it.
  if (!s.fullScreen)
    for (const auto& b : s.banners)
      if (b.visible) DrawBanner(dl, b, s, display);
  if (!s.fullScreen && !s.nativeBanner.empty()) DrawNativeBanner(dl, s.nativeBanner, display);
  if (s.fullScreen) DrawFullScreen(sim, *s.fullScreen, s, display);
  if (s.consentFormUp) DrawConsent(display);
}

// Mirrors the choices made in DrawServicesOverlay, so a change to what is drawn there, or to its
// opacity, has to be matched here. Boxes are appended; `out` is not cleared.
void ServicesOverlayOpaqueBoxes(ServiceSimulator& sim, float windowWidth, float windowHeight,
                                std::vector<OverlayRect>& out) {
  const OverlayState s = sim.overlay();
  const ImVec2 display(windowWidth, windowHeight);
  if (display.x <= 0 || display.y <= 0) return;
  ImVec2 min, max;
  // Banners are not drawn during a full-screen ad, so reporting them would claim pixels that
  // nobody paints.
  if (s.fullScreen) {
    FullScreenCard(display, min, max);
    AddInnerPixels(min, max, kCardRounding, out);
    return;
  }
  for (const auto& b : s.banners) {
    if (!b.visible) continue;
    const OverlayRect r = BannerRectOnWindow(b, s, display.x, display.y);
    // Banner fills have square corners, so only partly covered edge pixels are dropped.
    AddInnerPixels(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), 0.f, out);
  }
  if (!s.nativeBanner.empty()) {
    NativeBannerBox(display, min, max);
    AddInnerPixels(min, max, kNativeBannerRounding, out);
  }
}

// Without an ImGui context or installed services, `out` stays as it was.
void ServicesOverlayOpaqueBoxes(std::vector<OverlayRect>& out) {
  if (!ImGui::GetCurrentContext()) return;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  if (DesktopServices* d = ActiveDesktopServices())
    ServicesOverlayOpaqueBoxes(d->simulator(), display.x, display.y, out);
}

void DrawServicesOverlay() {
  if (DesktopServices* d = ActiveDesktopServices()) DrawServicesOverlay(d->simulator());
}

}  // namespace engine::platform
