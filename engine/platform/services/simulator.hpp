#pragma once
// The desktop stand-in for every online service. Requests are answered after the latency of
// their unit, measured on the clock handed to Pump (the world's real-time clock, which advances
// by a fixed step in headless runs and tests), and every answer is delivered inside Pump, on the
// main thread. Tests script outcomes per unit and read the journals.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/platform/services/services.hpp"
#include "engine/platform/services/simulator_settings.hpp"

namespace engine::platform {

enum class LoadOutcome { Fill, NoFill, Never };
enum class ShowOutcome { WatchToEnd, CloseEarly, StayOpen, DisplayFail };

// One request made to a service or one answer it gave.
struct ServiceCall {
  double time = 0;      // s on the simulator's clock
  double gameTime = 0;  // s of scaled game time, when a game clock is attached
  std::string service;  // "mediation", "mobileAds", "consent", "analytics", "remoteConfig", ...
  std::string op;       // "load", "loaded", "load_failed", "show", "displayed", "revenue_paid", "hidden", ...
  std::string unit;
  std::string detail;
};

struct AnalyticsRecord {
  double time = 0;
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool collectionEnabled = false;  // collection was on when the event was sent
};

// What the window shows of the services (drawn by DrawServicesOverlay).
struct FullScreenView {
  std::string kind;  // "interstitial", "rewarded", "app-open", "native"
  std::string unit;
  double shownAt = 0;       // s
  double countdownEnd = 0;  // s; the close button shows from then on
  bool rewarded = false;
};
struct BannerViewState {
  std::string unit;
  bool anchoredBottom = false;
  int x = 0, y = 0;           // dp
  int width = 0, height = 0;  // dp
  bool visible = false;       // on screen with an ad
};
struct OverlayState {
  double now = 0;
  std::optional<FullScreenView> fullScreen;
  std::vector<BannerViewState> banners;
  bool consentFormUp = false;
  std::string nativeBanner;  // the scene object whose native banner shows; empty: none
  int screenWidth = 0, screenHeight = 0;  // px
  float dpi = 160;
};

class ServiceSimulator {
 public:
  // `gameClock` gives the game time stamped on each journal entry (optional).
  explicit ServiceSimulator(SimulatorSettings settings, std::function<double()> gameClock = {});
  ~ServiceSimulator();
  ServiceSimulator(const ServiceSimulator&) = delete;
  ServiceSimulator& operator=(const ServiceSimulator&) = delete;

  Services services();
  // Read live: tests may change knobs between requests.
  SimulatorSettings& settings();

  // Delivers every answer due at `now` (s), after the work queued from other threads. Answers
  // that become due while delivering wait for the next pump. A continuation that runs on a
  // worker thread has finished when Pump returns; what it queues for the main thread runs in
  // the next pump.
  void Pump(double now);
  double now() const;

  // Scripted outcomes, used before the knobs, in order, per unit id (native ads: the name of the
  // scene object that loads).
  void ScriptLoads(const std::string& unit, std::vector<LoadOutcome> outcomes);
  void ScriptShows(const std::string& unit, std::vector<ShowOutcome> outcomes);

  // The player presses the close button of the full-screen ad.
  void UserCloses();
  void SetAppState(AppState state);
  // Sets the device's local clock to `time` now; from then on it runs with the simulator's
  // clock, in whole seconds. nullopt: back to the machine's clock.
  void SetLocalTime(std::optional<LocalDateTime> time);

  const std::vector<ServiceCall>& calls() const;
  std::vector<ServiceCall> Calls(std::string_view service, std::string_view op) const;
  std::vector<AnalyticsRecord> analyticsJournal() const;
  std::vector<std::string> AnalyticsNames() const;
  const std::vector<AdRevenueRecord>& revenueJournal() const;
  const std::vector<LocalNotification>& scheduledNotifications() const;
  std::vector<NotificationChannel> notificationChannels() const;  // registered, by id
  std::optional<bool> mediationConsent() const;
  std::map<std::string, std::string>& settingsStore();
  OverlayState overlay() const;

  // Every service record (calls, answers, analytics events), one JSON object each.
  void SetRecordSink(std::function<void(const nlohmann::json& record)> sink);
  // Joins the worker threads that ran continuations off the main thread. Pump joins the ones it
  // starts before it returns, so this finds none left after a pump.
  void WaitForWorkers();

  struct Core;

 private:
  std::unique_ptr<Core> core_;
};

}  // namespace engine::platform
