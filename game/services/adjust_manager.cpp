/*
 * Builds the attribution service's configuration and starts the service with it. Awake takes the
 * token from the platform ids, and Start later copies it into the configuration together with
 * callbacks that only write to the log. LogFields makes most of those callbacks from a headline
 * and a list of field names, and their text is put together when an event arrives.
 */
#include "game/services/adjust_manager.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/platform/services/services.hpp"

namespace game {

LW_REGISTER_COMPONENT(AdjustManager);

namespace {

using engine::platform::AttributionFields;

// A headline, then one line per field the service gave, in the order asked for.
std::function<void(const AttributionFields&)> LogFields(const char* headline, std::vector<const char*> labels) {
  // The headline and labels are held as pointers, not as copied text, and the callback outlives
  // this call, so they must be string literals or live as long.
  return [headline, labels = std::move(labels)](const AttributionFields& fields) {
    std::string text = headline;
    // The labels drive the outer loop, which fixes the order of the lines. A field that was not
    // asked for is left out, and a label without a matching field adds no line.
    for (const char* label : labels)
      for (const auto& [name, value] : fields)
        if (name == label) text += fmt::format("\n{}: {}", label, value);
    engine::Log().info("{}", text);
  };
}

}  // namespace

void AdjustManager::Awake() {
  // Without ids, appToken keeps the value it already had.
  if (const auto* ids = engine::platform::GetServices().ids) appToken = ids->attributionAppToken;
}

void AdjustManager::Start() {
  engine::platform::AttributionConfig config;
  config.appToken = appToken;
  config.environment = "production";
  config.logLevel = "verbose";
  const std::vector<const char*> event = {"Message", "Timestamp", "Adid", "EventToken", "CallbackId", "JsonResponse"};
  const std::vector<const char*> session = {"Message", "Timestamp", "Adid", "JsonResponse"};
  // Takes the list by value, so adding "WillRetry" for the failure callbacks leaves the event and
  // session lists unchanged.
  auto with = [](std::vector<const char*> v, const char* extra) {
    v.push_back(extra);
    return v;
  };
  config.onAttributionChanged = LogFields("Attribution changed!", {"Tracker name", "Tracker token", "Network",
                                                                   "Campaign", "Adgroup", "Creative", "Click label"});
  config.onEventTracked = LogFields("Event tracked successfully!", event);
  config.onEventFailed = LogFields("Event tracking failed!", with(event, "WillRetry"));
  config.onSessionTracked = LogFields("Session tracked successfully!", session);
  config.onSessionFailed = LogFields("Session tracking failed!", with(session, "WillRetry"));
  config.onDeferredDeeplink = [](const std::optional<std::string>& link) {
    engine::Log().info("Deferred deeplink reported!\n{}", link ? "Deeplink URL: " + *link : "Deeplink URL is null!");
  };
  engine::platform::GetServices().attribution->Initialize(std::move(config));
}

}  // namespace game
