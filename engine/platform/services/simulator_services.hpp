/*
 * Core owns ten of these services by unique_ptr, while SimConsent lives inside SimMobileAds and
 * app-open ads and banner views are shared objects. Each class keeps a plain reference to the
 * Core, so none may be used once that Core is gone. What belongs to one service, such as
 * listeners, loaded ads and permissions, stays in its class; the clock, the answer queue, the
 * journals and the full-screen slot are shared through Core. Members that are not overrides, such
 * as SimBannerView::State or SimDevice::Raise, can be reached only through the concrete type.
 */
#pragma once
// The simulated services, one class per platform interface, all over the shared simulator core.
#include <atomic>
#include <map>
#include <memory>
#include <set>

#include "engine/platform/services/simulator_core.hpp"

namespace engine::platform {

using Core = ServiceSimulator::Core;

// Interstitial and rewarded ads share one Load and one Show. The public methods differ only in
// which Format they pass, so a change to either helper affects both kinds.
class SimMediation final : public AdMediation {
 public:
  explicit SimMediation(Core& core) : core_(core) {}
  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return initialized_; }
  void SetExtraParameter(const std::string& key, const std::string& value) override;
  void SetHasUserConsent(bool consent) override;
  // Each format has one listener slot: setting a listener drops the one before it.
  void SetInterstitialListener(MediationListener listener) override { inter_.listener = std::move(listener); }
  void SetRewardedListener(MediationListener listener) override { reward_.listener = std::move(listener); }
  void SetInterstitialExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void SetRewardedExtraParameter(const std::string& unit, const std::string& key, const std::string& value) override;
  void LoadInterstitial(const std::string& unit) override { Load(inter_, unit); }
  void ShowInterstitial(const std::string& unit) override { Show(inter_, unit); }
  void LoadRewarded(const std::string& unit) override { Load(reward_, unit); }
  void ShowRewarded(const std::string& unit) override { Show(reward_, unit); }

 private:
  // An aggregate filled by position in inter_ and reward_ below, so a new or moved field means
  // changing both initialisers.
  struct Format {
    const char* name;  // "INTER" / "REWARDED"
    bool rewarded;
    MediationListener listener;
    // One AdInfo per key: a key cannot hold two ads at once.
    std::map<std::string, AdInfo> loaded;
    // A set, so it tells whether a key is in flight but not how many times it was asked for.
    std::set<std::string> inFlight;
  };
  void Load(Format& f, const std::string& unit);
  void Show(Format& f, const std::string& unit);
  Core& core_;
  bool initialized_ = false;
  // Kept apart from initialized_, which is the only flag IsInitialized reads.
  bool initializing_ = false;
  Format inter_{"INTER", false, {}, {}, {}};
  Format reward_{"REWARDED", true, {}, {}, {}};
};

// CanRequestAds needs both the knob and no refusal. declined_ starts false, so until it is set the
// answer is the knob alone; once it is set, the answer is false even with the knob at true. The
// knob is read on each call, so a change in settings shows at the next one.
class SimConsent final : public ConsentInformation {
 public:
  explicit SimConsent(Core& core) : core_(core) {}
  void Reset() override;
  void Update(bool tagUnderAgeOfConsent, std::function<void(std::optional<std::string>)> done) override;
  void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> dismissed) override;
  // A user who declined on the form gets no ads: the simulated region needs consent for any.
  bool CanRequestAds() const override { return core_.settings.consent.canRequestAds && !declined_; }

 private:
  Core& core_;
  bool declined_ = false;
};

class SimMobileAds final : public MobileAds {
 public:
  explicit SimMobileAds(Core& core) : core_(core), consent_(core) {}
  void Initialize(std::function<void()> onComplete) override;
  void SetAppPauseOnFullScreen(bool pause) override;
  void SetRaiseEventsOnMainThread(bool mainThread) override;
  void LoadAppOpenAd(const std::string& unit, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, const std::string&)> done) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSizeDp size, BannerPlacement placement) override;
  int DeviceSafeWidthDp() const override;
  // A reference to a member, valid only as long as this object.
  ConsentInformation& Consent() override { return consent_; }

 private:
  Core& core_;
  SimConsent consent_;
};

// Inherits enable_shared_from_this so that a method can take a shared or weak pointer to its own
// ad. That works only for an ad owned by a shared_ptr: on any other instance shared_from_this
// throws bad_weak_ptr.
class SimAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
 public:
  SimAppOpenAd(Core& core, std::string unit, double revenue) : core_(core), unit_(std::move(unit)), revenue_(revenue) {}
  // Either flag is enough to refuse, so an ad that was destroyed without being shown cannot be
  // shown either.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show() override;
  void Destroy() override;
  std::string ResponseDescription() const override;

 private:
  // Takes a pointer to a handler member of AppOpenAd, so one function serves every callback that
  // has no arguments. A handler with another signature cannot be passed here.
  void Fire(std::function<void()> AppOpenAd::*handler);
  Core& core_;
  std::string unit_;
  // A copy taken at construction, not a link to the unit's knobs.
  double revenue_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// Core::banners refers to views by weak_ptr, so that list does not keep a view alive; someone else
// must hold the shared_ptr. As with the app-open ad, the view has to be owned by a shared_ptr
// before it can point to itself.
class SimBannerView final : public BannerView, public std::enable_shared_from_this<SimBannerView> {
 public:
  SimBannerView(Core& core, std::string unit, AdSizeDp size, BannerPlacement placement)
      : core_(core), unit_(std::move(unit)), size_(size), placement_(placement) {}
  void Load(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void SetPosition(int xDp, int yDp) override;
  void Destroy() override;
  // Reads hasAd_ alone; hidden_ plays no part, so a hidden banner can still have a response.
  bool HasResponse() const override { return hasAd_; }
  std::string ResponseDescription() const override;
  BannerViewState State() const;
  bool destroyed() const { return destroyed_; }

 private:
  void Impression();
  Core& core_;
  std::string unit_;
  AdSizeDp size_;
  BannerPlacement placement_;
  AdRequest lastRequest_;
  bool hasAd_ = false;
  bool hidden_ = false;
  bool loading_ = false;
  bool impressionPaid_ = false;
  bool destroyed_ = false;
};

class SimAnalytics final : public Analytics {
 public:
  explicit SimAnalytics(Core& core) : core_(core) {}
  // An event without parameters takes the same path as any other, with an empty list.
  void LogEvent(const std::string& name) override { LogEvent(name, {}); }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  bool analyticsCollectionEnabled() const override { return enabled_.load(); }
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;

 private:
  Core& core_;
  // Atomic, so reading it on one thread while another sets it is no data race.
  std::atomic<bool> enabled_{true};  // the service collects until told otherwise
};

class SimRemoteConfig final : public RemoteConfig {
 public:
  explicit SimRemoteConfig(Core& core) : core_(core) {}
  void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) override;
  FetchInfo Info() const override { return info_; }
  void ActivateAsync(std::function<void(bool)> done) override;
  // Looks only in active_: a key that is so far only in fetched_ counts as absent.
  bool HasValue(const std::string& key) const override { return active_.count(key) > 0; }
  int64_t GetLong(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;

 private:
  Core& core_;
  FetchInfo info_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool hasFetched_ = false;
};

class SimAttribution final : public Attribution {
 public:
  explicit SimAttribution(Core& core) : core_(core) {}
  void Initialize(AttributionConfig config) override;
  void TrackAdRevenue(const AdRevenueRecord& record) override;

 private:
  Core& core_;
  AttributionConfig config_;
};

class SimBillboards final : public BillboardAds {
 public:
  explicit SimBillboards(Core& core) : core_(core) {}
  void SetMainCamera(const std::string& cameraName) override;
  void SetUserConsent(bool consent) override;
  void Initialize() override;
  void Terminate() override;
  bool IsInitialized() const override { return initialized_; }
  int Subscribe(BillboardListener listener) override;
  // An id that is unknown or already removed is ignored.
  void Unsubscribe(int id) override { listeners_.erase(id); }
  void RegisterPlacement(const std::string& placement, PlacementListener listener) override;

 private:
  void Announce(const std::string& placement, const PlacementListener& listener);
  // `run` is the value of run_ the tick was started under. A tick from run 1 that is still queued
  // after a stop and a new start, when run_ is 3, no longer matches.
  void Tick(uint64_t run);
  Core& core_;
  bool initialized_ = false;
  uint64_t run_ = 0;  // bumped by each start and stop, so old ticks die
  int nextId_ = 1;
  std::map<int, BillboardListener> listeners_;
  // A vector rather than a map: it keeps the order of adding and can hold the same placement name
  // twice.
  std::vector<std::pair<std::string, PlacementListener>> placements_;
};

class SimNotifications final : public LocalNotifications {
 public:
  explicit SimNotifications(Core& core) : core_(core) {}
  // The set starts empty, so no permission is held until one is put in, whatever the knob says.
  bool HasPermission(const std::string& permission) const override { return granted_.count(permission) > 0; }
  void RequestPermission(const std::string& permission) override;
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAll() override;
  // The live list, not a copy: references to its elements can become invalid when the list
  // changes.
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
  const std::map<std::string, NotificationChannel>& channels() const { return channels_; }

 private:
  Core& core_;
  std::set<std::string> granted_;
  std::map<std::string, NotificationChannel> channels_;
  std::vector<LocalNotification> scheduled_;
  int nextId_ = 1;
};

class SimJavaBridge final : public JavaBridge {
 public:
  explicit SimJavaBridge(Core& core);
  JavaResult NewObject(std::string_view className, const std::vector<JavaValue>& args) override;
  JavaResult CallStatic(std::string_view className, std::string_view method, const std::vector<JavaValue>& args) override;
  JavaResult GetStatic(std::string_view className, std::string_view field) override;

 private:
  Core& core_;
  std::shared_ptr<JavaObject> activity_;
  std::shared_ptr<JavaObject> prefs_;
};

class SimDispatcher final : public MainThreadDispatcher {
 public:
  explicit SimDispatcher(Core& core) : core_(core) {}
  // Only queues the action through Core::Enqueue, which takes calls from any thread; the action
  // does not run inside this call.
  void Enqueue(std::function<void()> action) override { core_.Enqueue(std::move(action)); }

 private:
  Core& core_;
};

class SimDevice final : public DeviceInfo {
 public:
  explicit SimDevice(Core& core) : core_(core) {}
  // Language, size and dpi are read from settings on each call, so a change there shows at the
  // next query.
  std::string SystemLanguage() const override { return core_.settings.device.language; }
  DevicePlatform Platform() const override;
  int ScreenWidth() const override { return core_.settings.device.width; }
  int ScreenHeight() const override { return core_.settings.device.height; }
  float Dpi() const override { return core_.settings.device.dpi; }
  int SubscribeAppState(std::function<void(AppState)> listener) override;
  void UnsubscribeAppState(int id) override { listeners_.erase(id); }
  // With Core::localTime set to 12:00:00 when `clock` was 10, a call at clock 70 gives 12:01:00.
  LocalDateTime LocalNow() const override;
  void Raise(AppState state);

 private:
  Core& core_;
  int nextId_ = 1;
  std::map<int, std::function<void(AppState)>> listeners_;
};

}  // namespace engine::platform
