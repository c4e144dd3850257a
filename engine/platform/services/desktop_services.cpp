#include "engine/platform/services/desktop_services.hpp"

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"

namespace engine::platform {

namespace {
DesktopServices* g_active = nullptr;
}

DesktopServices* ActiveDesktopServices() { return g_active; }

DesktopServices::DesktopServices(World& world, SimulatorSettings settings) : world_(world) {
  simulator_ = std::make_unique<ServiceSimulator>(std::move(settings), [&world] { return world.time().time; });
  simulator_->Pump(world.time().unscaledTime);
  InstallServices(simulator_->services());
  // The input phase comes first in a frame, so answers reach the game before its Update.
  hook_ = world.AddPhaseHook(FramePhase::Input, [this] {
    if (ownJournal_) ownJournal_->SetTime(world_.time().unscaledTime);
    simulator_->Pump(world_.time().unscaledTime);
  });
  g_active = this;
}

DesktopServices::~DesktopServices() {
  if (g_active == this) g_active = nullptr;
  world_.RemovePhaseHook(hook_);
  ClearServices();
  simulator_->SetRecordSink({});
  simulator_->WaitForWorkers();
}

bool DesktopServices::OpenEventLog(const std::filesystem::path& file) {
  auto journal = std::make_unique<EventJournal>();
  if (!journal->Open(file)) return false;
  // Stamped, like the simulator's clock, with the world's unscaled time (set again each pump).
  journal->SetTime(world_.time().unscaledTime);
  WriteEventsTo(journal.get());
  ownJournal_ = std::move(journal);
  return true;
}

void DesktopServices::WriteEventsTo(EventJournal* journal) {
  if (!journal) {
    simulator_->SetRecordSink({});
  } else {
    simulator_->SetRecordSink([journal](const std::string& line) {
      nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      LW_ASSERT(record.is_object(), "a service record is a JSON object");
      journal->WriteRecord(std::move(record));
    });
  }
  if (ownJournal_.get() != journal) ownJournal_.reset();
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
  auto services = std::make_unique<DesktopServices>(world, std::move(settings));
  if (!options.eventLogFile.empty()) services->OpenEventLog(options.eventLogFile);
  return services;
}

}  // namespace engine::platform
