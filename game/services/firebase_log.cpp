/*
 * Forwards event names to the analytics service and switches its collection on once the dependency
 * check succeeds. Events go through an instance, while the readiness check is static and needs
 * none.
 */
#include "game/services/firebase_log.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/services/services.hpp"

namespace game {

LW_REGISTER_COMPONENT(FirebaseLog);

void FirebaseLog::LogEvent(const std::string& eventName) { engine::platform::GetServices().analytics->LogEvent(eventName); }

void FirebaseLog::TryLogEvent(const std::string& eventName) {
  if (FirebaseLog* log = Instance()) log->LogEvent(eventName);
}

void FirebaseLog::CheckReadiness() {
  engine::platform::Analytics* analytics = engine::platform::GetServices().analytics;
  analytics->SetAnalyticsCollectionEnabled(false);
  // The callback captures the service pointer and no component, so it does not depend on a
  // FirebaseLog still existing when the answer comes. On any other status collection stays off.
  analytics->CheckAndFixDependenciesAsync([analytics](engine::platform::DependencyStatus status) {
    if (status == engine::platform::DependencyStatus::Available) {
      // Deliberately news, not an error: only missing dependencies are a fault.
      engine::Log().info("Analytics: the service is ready, collection on");
      analytics->SetAnalyticsCollectionEnabled(true);
    } else {
      engine::Log().error("Analytics: could not resolve all of the service's dependencies: {}", engine::platform::DependencyStatusName(status));
    }
  });
}

}  // namespace game
