#pragma once
// Inside the service simulator: the clock and answer queue every simulated service shares, the
// journals, and the full-screen slot (one full-screen ad at a time, like a phone).
#include <atomic>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/random.hpp"
#include "engine/platform/services/simulator.hpp"

namespace engine::platform {

class SimMediation;
class SimMobileAds;
class SimAnalytics;
class SimRemoteConfig;
class SimAttribution;
class SimBillboards;
class SimNotifications;
class SimJavaBridge;
class SimDispatcher;
class SimDevice;
class SimBannerView;

struct FullScreenHandlers {
  std::function<void()> onReward;  // the countdown ended on a rewarded ad
  std::function<void()> onClosed;  // the ad went away
};

struct ServiceSimulator::Core {
  static constexpr size_t kJournalLimit = 100000;  // entries kept per journal

  Core(SimulatorSettings s, std::function<double()> clock);
  ~Core();

  SimulatorSettings settings;
  std::function<double()> gameClock;
  double clock = 0;
  uint64_t nextSeq = 0;
  std::map<std::pair<double, uint64_t>, std::function<void()>> queue;
  std::mutex dispatchMutex;
  std::vector<std::function<void()>> dispatched;
  Random rng;

  std::map<std::string, std::deque<LoadOutcome>> loadScript;
  std::map<std::string, std::deque<ShowOutcome>> showScript;
  std::map<std::string, int> loadCount;

  std::vector<ServiceCall> calls;
  std::function<void(const nlohmann::json&)> sink;
  mutable std::mutex journalMutex;
  std::vector<AnalyticsRecord> analytics;
  std::ofstream analyticsOut;
  bool analyticsOutTried = false;
  std::vector<AdRevenueRecord> revenue;
  std::map<std::string, std::string> store;  // the maker's native settings store
  std::optional<bool> mediationConsent;
  // A local clock set by a test: it reads `localTime` at `localTimeSetAt` on `clock` and runs on
  // with it. Unset, the device reads the machine's own clock.
  std::optional<LocalDateTime> localTime;
  double localTimeSetAt = 0;

  struct FullScreen {
    uint64_t token = 0;
    FullScreenView view;
    bool rewardGiven = false;
    FullScreenHandlers handlers;
  };
  std::optional<FullScreen> fullScreen;
  uint64_t nextToken = 1;
  std::vector<std::weak_ptr<SimBannerView>> banners;
  bool consentFormUp = false;
  std::string nativeBannerShown;  // the scene object whose native banner is on screen; empty: none
  std::vector<std::thread> workers;

  std::unique_ptr<SimMediation> mediation;
  std::unique_ptr<SimMobileAds> mobileAds;
  std::unique_ptr<SimAnalytics> analyticsService;
  std::unique_ptr<SimRemoteConfig> remoteConfig;
  std::unique_ptr<SimAttribution> attribution;
  std::unique_ptr<SimBillboards> billboards;
  std::unique_ptr<SimNotifications> notifications;
  std::unique_ptr<SimJavaBridge> java;
  std::unique_ptr<SimDispatcher> dispatcher;
  std::unique_ptr<SimDevice> device;

  // Runs `fn` in the first pump at or after clock + delay.
  void Schedule(double delay, std::function<void()> fn);
  void Enqueue(std::function<void()> fn);  // any thread
  void Record(const std::string& service, const std::string& op, const std::string& unit = {},
              const std::string& detail = {});
  void LogAnalytics(const std::string& name, const std::vector<AnalyticsParameter>& params, bool enabled);
  void Emit(const nlohmann::json& record);
  bool Dead(const UnitKnobs& k) const { return settings.neverAnswers || k.neverAnswers; }
  // The next load answer for a unit: the script first, then the knobs.
  LoadOutcome DecideLoad(const std::string& unit, const UnitKnobs& knobs);
  ShowOutcome DecideShow(const std::string& unit, const UnitKnobs& knobs, bool rewarded);
  // Puts a full-screen ad up and plays the user's part; false when one is up already.
  bool OpenFullScreen(const std::string& kind, const std::string& unit, bool rewarded, ShowOutcome outcome,
                      FullScreenHandlers handlers);
  void CloseFullScreen(uint64_t token);
  // A Java-side call back by method name on a named scene object (queued to the main thread).
  void SendToObject(const std::string& objectName, const std::string& method, std::optional<std::string> message);
};

}  // namespace engine::platform
