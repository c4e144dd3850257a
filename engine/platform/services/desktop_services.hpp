#pragma once
// The desktop build's services: the simulator, pumped at the start of every frame of a world and
// installed as the game's services, with its overlay drawn into the window.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/platform/services/simulator.hpp"

namespace engine::platform {

class EventJournal;

class DesktopServices {
 public:
  // Installs the simulator's services and pumps it from the world's input phase on the world's
  // real-time clock. Uninstalls both on destruction; destroy it before the world.
  DesktopServices(World& world, SimulatorSettings settings);
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  ServiceSimulator& simulator() { return *simulator_; }
  // Writes every service record to `journal` (null: nowhere), which must outlive this.
  void WriteEventsTo(EventJournal* journal);
  // The window's focus: losing it sends the app to the background, regaining it to the foreground.
  void OnFocusChanged(bool focused);

 private:
  World& world_;
  std::unique_ptr<ServiceSimulator> simulator_;
  int hook_ = 0;
};

struct DesktopServicesOptions {
  std::filesystem::path servicesFile;  // --services FILE; empty: the asset settings/services.json
  int screenWidth = 0;                 // px of the window, 0: keep the settings' device screen
  int screenHeight = 0;
};

std::unique_ptr<DesktopServices> InstallDesktopServices(World& world, const DesktopServicesOptions& options);

// Draws the ads of the installed desktop services (full-screen ad with its countdown and close
// button, banner strip, medium rectangle, consent form). Call between the window's BeginFrame
// and EndFrame; does nothing with no ImGui frame or no desktop services.
void DrawServicesOverlay();

}  // namespace engine::platform

namespace engine::platform {
// The same for one simulator.
void DrawServicesOverlay(ServiceSimulator& simulator);
// The screen rectangle of a banner view in window pixels, for a window of the given size.
struct OverlayRect {
  float x = 0, y = 0, width = 0, height = 0;
};
OverlayRect BannerRectOnWindow(const BannerViewState& banner, const OverlayState& state, float windowWidth,
                               float windowHeight);
// The boxes of whole window pixels the overlay of `simulator` drawn now paints fully opaque, for
// a window of the given size; of the installed desktop services on ImGui's display with none.
void ServicesOverlayOpaqueBoxes(ServiceSimulator& simulator, float windowWidth, float windowHeight,
                                std::vector<OverlayRect>& out);
void ServicesOverlayOpaqueBoxes(std::vector<OverlayRect>& out);
}  // namespace engine::platform
