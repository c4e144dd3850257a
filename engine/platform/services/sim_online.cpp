// The simulated analytics, remote-configuration, attribution, billboard and notification services.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/log.hpp"
#include "engine/platform/services/simulator_services.hpp"

namespace engine::platform {

namespace {
// Gives the time to hundredths: 12.3456 becomes "t=12.35s".
std::string Stamp(double t) { return fmt::format("t={:.2f}s", t); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Analytics

void SimAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  // Events sent while collection is off still reach the service; the record says so.
  core_.LogAnalytics(name, parameters, enabled_.load());
}

void SimAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
  // The flag changes at once while the journal entry waits for the next Pump, so an event logged
  // straight after this call already carries the new state.
  enabled_.store(enabled);
  // Called from the dependency check's worker thread too; the journal of calls is main-thread only.
  core_.Enqueue([this, enabled] { core_.Record("analytics", "collection", {}, enabled ? "on" : "off"); });
}

// The answer takes two steps: the delay runs out on the main thread, then the continuation runs on
// a worker thread of its own. A continuation must therefore hand main-thread work back through
// Enqueue. With neverAnswers set, the request is recorded and the continuation is not called.
void SimAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  core_.Record("analytics", "check_dependencies");
  if (core_.settings.neverAnswers) return;
  core_.Schedule(core_.settings.analyticsCheckSeconds, [this, continuation = std::move(continuation)] {
    // Read when the answer falls due, so a test can still change analyticsAvailable while the
    // check is pending.
    const DependencyStatus status =
        core_.settings.analyticsAvailable ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    core_.Record("analytics", "dependencies_checked", {}, DependencyStatusName(status));
    // Kept in workers because a std::thread destroyed while joinable ends the program; Pump joins
    // it before it returns. The thread holds its own copies, since the queued function around it
    // is gone once delivered.
    if (continuation) core_.workers.emplace_back([continuation, status] { continuation(status); });
  });
}

// ---------------------------------------------------------------------------------------------
// Remote configuration

void SimRemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskOutcome)> done) {
  // The expiration is only recorded. No cache is consulted, so each fetch is answered from the
  // knobs.
  core_.Record("remoteConfig", "fetch", {}, fmt::format("cache={}", cacheExpirationSeconds));
  const RemoteConfigKnobs& k = core_.settings.remoteConfig;
  if (core_.settings.neverAnswers || k.outcome == "never") return;
  core_.Schedule(k.latency, [this, done = std::move(done)] {
    // The latency was fixed at the request, but the outcome, values and task are read at delivery,
    // so a change made in between counts.
    const RemoteConfigKnobs& knobs = core_.settings.remoteConfig;
    // Starting from the last info keeps what this outcome does not set: a failure leaves the
    // fetchTime of the last success in place. Only the failure reason is cleared first, so a
    // success after a throttled fetch reads None.
    FetchInfo info = info_;
    info.lastFetchFailureReason = FetchFailureReason::None;
    if (knobs.outcome == "success") {
      info.lastFetchStatus = FetchStatus::Success;
      info.fetchTime = Stamp(core_.clock);
      // Fetched values are held apart from active_; the getters do not see them until
      // ActivateAsync copies them over.
      fetched_ = knobs.values;
      hasFetched_ = true;
    } else if (knobs.outcome == "pending") {
      info.lastFetchStatus = FetchStatus::Pending;
    } else {
      info.lastFetchStatus = FetchStatus::Failure;
      if (knobs.outcome == "throttled") {
        info.lastFetchFailureReason = FetchFailureReason::Throttled;
        // One hour after delivery: at clock 10 this reads "t=3610.00s". It is information for the
        // caller; FetchAsync does not check it.
        info.throttledEndTime = Stamp(core_.clock + 3600);
      } else if (knobs.outcome == "invalid") {
        info.lastFetchFailureReason = FetchFailureReason::Invalid;
      } else {
        info.lastFetchFailureReason = FetchFailureReason::Error;
      }
    }
    info_ = info;
    // The task result is independent of the fetch status: a throttled fetch whose task knob is
    // neither "faulted" nor "cancelled" still ends as Completed. Since info_ is stored before done
    // runs, the callback can tell the two apart.
    const TaskOutcome task = knobs.task == "faulted"     ? TaskOutcome::Faulted
                             : knobs.task == "cancelled" ? TaskOutcome::Cancelled
                                                         : TaskOutcome::Completed;
    core_.Record("remoteConfig", "fetched", {}, knobs.outcome + "/" + knobs.task);
    if (done) done(task);
  });
}

void SimRemoteConfig::ActivateAsync(std::function<void(bool)> done) {
  core_.Record("remoteConfig", "activate");
  // Even with no delay the answer goes through the queue, so done does not run before
  // ActivateAsync has returned.
  core_.Schedule(0, [this, done = std::move(done)] {
    // Compared before the copy below, which would make both sides equal. Without a successful
    // fetch active_ stays as it is and done gets false, as it does when the same values are
    // activated twice.
    const bool changed = hasFetched_ && fetched_ != active_;
    if (hasFetched_) active_ = fetched_;
    core_.Record("remoteConfig", "activated", {}, changed ? "changed" : "unchanged");
    if (done) done(changed);
  });
}

int64_t SimRemoteConfig::GetLong(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return 0;
  int64_t v = 0;
  const std::string& s = it->second;
  // Text that is not a whole number reads as 0.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up: "42" gives 42, while "42px" stops at the p and gives 0. A
  // leading space or plus sign and a number too large for 64 bits give 0 too, so a caller cannot
  // tell these from a stored 0 or a missing key.
  if (ec != std::errc() || p != s.data() + s.size()) return 0;
  return v;
}

bool SimRemoteConfig::GetBool(const std::string& key) const {
  auto it = active_.find(key);
  if (it == active_.end()) return false;
  std::string s = it->second;
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Case does not matter, so "TRUE" and "On" are true; other text, such as "2", is false.
  return s == "1" || s == "true" || s == "t" || s == "yes" || s == "y" || s == "on";
}

std::string SimRemoteConfig::GetString(const std::string& key) const {
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------------------------------------
// Attribution

void SimAttribution::Initialize(AttributionConfig config) {
  // The token identifies the game; it is configuration and stays out of the records.
  core_.Record("attribution", "initialize", {}, config.environment);
  // Moved only after the environment has been recorded. The answer reads config_ at delivery, so a
  // second Initialize within the half second replaces the callbacks for both pending answers.
  config_ = std::move(config);
  if (core_.settings.neverAnswers) return;
  core_.Schedule(0.5, [this] {
    core_.Record("attribution", "session_tracked");
    if (config_.onSessionTracked)
      config_.onSessionTracked({{"Message", "Session tracked"}, {"Timestamp", Stamp(core_.clock)}, {"Adid", "sim-adid"}});
    if (config_.onAttributionChanged)
      config_.onAttributionChanged({{"Tracker name", "Organic"}, {"Tracker token", "organic"}, {"Network", "Organic"}});
  });
}

void SimAttribution::TrackAdRevenue(const AdRevenueRecord& record) {
  // Dropping the oldest record first keeps the journal at the newest kJournalLimit entries.
  if (core_.revenue.size() >= Core::kJournalLimit) core_.revenue.erase(core_.revenue.begin());
  core_.revenue.push_back(record);
  core_.Record("attribution", "ad_revenue", record.adUnit,
               fmt::format("{} {:.6f} {} {}", record.source, record.revenue, record.currency, record.network));
}

// ---------------------------------------------------------------------------------------------
// Billboards

void SimBillboards::SetMainCamera(const std::string& cameraName) {
  core_.Record("billboards", "main_camera", {}, cameraName);
}

void SimBillboards::SetUserConsent(bool consent) {
  core_.Record("billboards", "user_consent", {}, consent ? "true" : "false");
}

void SimBillboards::Initialize() {
  core_.Record("billboards", "initialize");
  initialized_ = true;
  // Each Initialize starts a new run. A Tick still queued from an earlier run sees a different
  // number and stops, so initializing twice does not leave two chains of ticks.
  const uint64_t run = ++run_;
  // Placements registered before this call have been waiting for it; a repeated Initialize
  // announces them all again.
  for (const auto& [name, listener] : placements_) Announce(name, listener);
  if (core_.settings.billboardEvery > 0 && !core_.settings.neverAnswers)
    core_.Schedule(core_.settings.billboardEvery, [this, run] { Tick(run); });
}

void SimBillboards::Terminate() {
  core_.Record("billboards", "terminate");
  initialized_ = false;
  // Clearing initialized_ would not be enough: after a quick Initialize the old Tick would find it
  // set again and carry on beside the new one.
  ++run_;
}

void SimBillboards::Tick(uint64_t run) {
  if (!initialized_ || run != run_) return;
  const double price = core_.settings.billboardPrice;
  core_.Record("billboards", "ad_ready", "billboard_320x50", fmt::format("{:.6f}", price));
  // Listeners are called from a copy, so one that subscribes during a callback is first called at
  // the next tick.
  std::vector<BillboardListener> ls;
  for (const auto& [id, l] : listeners_) ls.push_back(l);
  for (const auto& l : ls)
    if (l.onAdReady) l.onAdReady(price, 320, 50);
  for (const auto& l : ls)
    if (l.onAdViewed) l.onAdViewed(1);
  // The next tick counts from the clock of this pump: with an interval of 30, a tick due at 30 but
  // delivered at 30.1 is followed by one due at 60.1.
  core_.Schedule(core_.settings.billboardEvery, [this, run] { Tick(run); });
}

int SimBillboards::Subscribe(BillboardListener listener) {
  listeners_[nextId_] = std::move(listener);
  return nextId_++;
}

void SimBillboards::RegisterPlacement(const std::string& placement, PlacementListener listener) {
  core_.Record("billboards", "register_placement", placement);
  placements_.emplace_back(placement, listener);
  if (initialized_) Announce(placement, listener);
}

void SimBillboards::Announce(const std::string& placement, const PlacementListener& listener) {
  if (core_.settings.neverAnswers) return;
  // The answer carries copies of the name and listener, since placements_ may grow before it is
  // delivered.
  core_.Schedule(0.2, [placement, listener] {
    if (listener.onRegistered) listener.onRegistered(placement);
    if (listener.onActivated) listener.onActivated(placement);
  });
}

// ---------------------------------------------------------------------------------------------
// Notifications

void SimNotifications::RequestPermission(const std::string& permission) {
  core_.Record("notifications", "request_permission", {}, permission);
  if (core_.settings.notificationPermission) granted_.insert(permission);
}

void SimNotifications::RegisterChannel(const NotificationChannel& channel) {
  core_.Record("notifications", "register_channel", channel.id, channel.name);
  // Registering an id again replaces its channel.
  channels_[channel.id] = channel;
}

int SimNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
  // An unknown channel only brings a warning; the notification is still scheduled and gets an id.
  if (!channels_.count(channelId)) {
    Log().warn("notifications: channel \"{}\" is not registered", channelId);
  }
  core_.Record("notifications", "schedule", channelId, n.fireTime + " " + n.title);
  scheduled_.push_back(n);
  // Ids keep counting up after CancelAll, so an old id is not given out twice.
  return nextId_++;
}

void SimNotifications::CancelAll() {
  core_.Record("notifications", "cancel_all");
  scheduled_.clear();
}

}  // namespace engine::platform
