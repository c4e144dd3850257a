/*
 * Ties a service simulator to a world's frame loop and publishes it as the game's services.
 * Construction pumps once, installs the services and hooks the input phase; destruction undoes
 * this, and the overlay finds the current instance through a global pointer.
 */
#include "engine/platform/services/desktop_services.hpp"

#include "engine/platform/event_journal.hpp"

namespace engine::platform {

namespace {
DesktopServices* g_active = nullptr;
}

DesktopServices* ActiveDesktopServices() { return g_active; }

DesktopServices::DesktopServices(World& world, SimulatorSettings settings) : world_(world) {
  // The simulator sees two clocks: `time` through this callback and `unscaledTime` through Pump.
  simulator_ = std::make_unique<ServiceSimulator>(std::move(settings), [&world] { return world.time().time; });
  simulator_->Pump(world.time().unscaledTime);
  InstallServices(simulator_->services());
  // The input phase comes first in a frame, so answers reach the game before its Update.
  hook_ = world.AddPhaseHook(FramePhase::Input, [this] { simulator_->Pump(world_.time().unscaledTime); });
  g_active = this;
}

DesktopServices::~DesktopServices() {
  // A later instance may have taken the slot, and it must stay registered.
  if (g_active == this) g_active = nullptr;
  // The hook captures `this`, so it has to go before the simulator is destroyed.
  world_.RemovePhaseHook(hook_);
  ClearServices();
  simulator_->SetRecordSink({});
  simulator_->WaitForWorkers();
}

void DesktopServices::WriteEventsTo(EventJournal* journal) {
  if (!journal) {
    simulator_->SetRecordSink({});
  } else {
    simulator_->SetRecordSink([journal](const nlohmann::json& record) { journal->WriteRecord(record); });
  }
}

void DesktopServices::OnFocusChanged(bool focused) {
  simulator_->SetAppState(focused ? AppState::Foreground : AppState::Background);
}

std::unique_ptr<DesktopServices> InstallDesktopServices(World& world, const DesktopServicesOptions& options) {
  SimulatorSettings settings = LoadSimulatorSettings(options.servicesFile);
  if (options.screenWidth > 0 && options.screenHeight > 0) {
    settings.device.width = options.screenWidth;
    settings.device.height = options.screenHeight;
  }
  return std::make_unique<DesktopServices>(world, std::move(settings));
}

}  // namespace engine::platform
