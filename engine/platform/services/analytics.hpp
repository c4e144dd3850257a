#pragma once
// Analytics, remote configuration and attribution. Analytics and remote configuration answer on
// the main thread, except the analytics dependency check, whose continuation runs on a worker.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::platform {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;  // safe from any thread
  virtual bool analyticsCollectionEnabled() const = 0;
  // The continuation runs on a worker thread, not the main thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
};

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };
enum class TaskOutcome { Completed, Faulted, Cancelled };

struct FetchInfo {
  FetchStatus lastFetchStatus = FetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::string throttledEndTime;  // readable time
  std::string fetchTime;         // readable time of the last successful fetch
};

// Remote configuration; task continuations are delivered on the main thread.
class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) = 0;
  virtual FetchInfo Info() const = 0;
  virtual void ActivateAsync(std::function<void(bool activated)> done) = 0;
  // Whether the activated values hold the key. A key the server does not define reads as 0,
  // false or "".
  virtual bool HasValue(const std::string& key) const = 0;
  virtual int64_t GetLong(const std::string& key) const = 0;
  virtual bool GetBool(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
};

struct AdRevenueRecord {
  std::string source;  // the attribution service's identifier of the ad service
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
};

// Every callback gets labelled fields; a field the service does not know is absent.
using AttributionFields = std::vector<std::pair<std::string, std::string>>;

struct AttributionConfig {
  std::string appToken;
  std::string environment = "production";
  std::string logLevel = "verbose";
  std::function<void(const AttributionFields&)> onAttributionChanged;
  std::function<void(const AttributionFields&)> onEventTracked;
  std::function<void(const AttributionFields&)> onEventFailed;
  std::function<void(const AttributionFields&)> onSessionTracked;
  std::function<void(const AttributionFields&)> onSessionFailed;
  std::function<void(const std::optional<std::string>& deeplink)> onDeferredDeeplink;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void Initialize(AttributionConfig config) = 0;
  virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
  // Source identifiers the service defines for the three ad services.
  static constexpr const char* kSourceMediation = "mediation_sdk";
  static constexpr const char* kSourceMobileAds = "mobileads_sdk";
  static constexpr const char* kSourceBillboard = "billboard_sdk";
};

}  // namespace engine::platform
