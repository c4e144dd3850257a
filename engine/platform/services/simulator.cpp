/*
 * Drives the simulated services from one clock and one queue. Services record their calls in Core
 * and put answers on its queue with Schedule; Pump advances the clock, runs what other threads
 * left through Enqueue, then delivers the answers that are due and joins the worker threads. Load
 * and show outcomes come from scripts first and from the knobs after that, and the single
 * full-screen ad is tracked by a token so late answers cannot touch its successor. Calendar
 * arithmetic for LocalDateTime comes first, and at the end is the slot holding the installed
 * services, which falls back to a simulator that never answers.
 */
#include "engine/platform/services/simulator.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/assert.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/paths.hpp"
#include "engine/platform/services/simulator_services.hpp"

namespace engine::platform {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

// ---------------------------------------------------------------------------------------------
// Local date and time

namespace {

// The wall clock counted as if it were UTC: plain calendar arithmetic, no zone rules.
std::chrono::sys_days CalendarDay(const LocalDateTime& t) {
  using namespace std::chrono;
  return sys_days{year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)}};
}

std::chrono::sys_seconds WallSeconds(const LocalDateTime& t) {
  using namespace std::chrono;
  return CalendarDay(t) + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalDateTime FromWallSeconds(std::chrono::sys_seconds s) {
  using namespace std::chrono;
  // Floor rounds towards the past, so the rest of the day is never negative even before 1970: -1 s
  // becomes the day before the epoch and 23:59:59.
  const sys_days d = floor<days>(s);
  const year_month_day ymd{d};
  const hh_mm_ss hms{s - d};
  LocalDateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = static_cast<int>(hms.hours().count());
  t.minute = static_cast<int>(hms.minutes().count());
  t.second = static_cast<int>(hms.seconds().count());
  return t;
}

}  // namespace

bool LocalDateTime::IsValid() const {
  // Checked before the casts below, as a negative or large number could turn into a valid-looking
  // month or day there. What is left to ymd.ok() is the length of the month: 2023-02-29 passes
  // here and fails there.
  if (month < 1 || month > 12 || day < 1 || day > 31) return false;
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  return ymd.ok() && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int LocalDateTime::DayOfWeek() const {
  LW_ASSERT(IsValid(), "a day of the week of an invalid date");
  // Counts from 0 for Sunday to 6 for Saturday.
  return static_cast<int>(std::chrono::weekday{CalendarDay(*this)}.c_encoding());
}

// Keeps the time of day and carries over months and leap days: 2024-02-28 plus 2 days is
// 2024-03-01. Negative counts go back.
LocalDateTime LocalDateTime::AddDays(int days) const {
  LW_ASSERT(IsValid(), "days added to an invalid date");
  return FromWallSeconds(WallSeconds(*this) + std::chrono::days{days});
}

// Every day has 86400 seconds here. One second taken from 2024-01-01 00:00:00 gives 2023-12-31
// 23:59:59.
LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
  LW_ASSERT(IsValid(), "seconds added to an invalid date");
  return FromWallSeconds(WallSeconds(*this) + std::chrono::seconds{seconds});
}

std::string LocalDateTime::ToString() const {
  // The zero padding makes texts sort in time order for years 0 to 9999.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

// ---------------------------------------------------------------------------------------------
// Core

ServiceSimulator::Core::Core(SimulatorSettings s, std::function<double()> clockFn)
    : settings(std::move(s)), gameClock(std::move(clockFn)), rng(settings.seed), store(settings.settingsStore) {
  // Services are built in the body, once the settings, random generator and store are ready, and
  // each is handed this Core to work through.
  mediation = std::make_unique<SimMediation>(*this);
  mobileAds = std::make_unique<SimMobileAds>(*this);
  analyticsService = std::make_unique<SimAnalytics>(*this);
  remoteConfig = std::make_unique<SimRemoteConfig>(*this);
  attribution = std::make_unique<SimAttribution>(*this);
  billboards = std::make_unique<SimBillboards>(*this);
  notifications = std::make_unique<SimNotifications>(*this);
  java = std::make_unique<SimJavaBridge>(*this);
  dispatcher = std::make_unique<SimDispatcher>(*this);
  device = std::make_unique<SimDevice>(*this);
}

ServiceSimulator::Core::~Core() {
  // Joined before the members are destroyed, since a running continuation may still use them, and
  // destroying a joinable thread would end the program.
  for (auto& w : workers)
    if (w.joinable()) w.join();
}

// The key is the due time and then a running number, so answers due at the same moment run in the
// order they were scheduled. At clock 10 a delay of 0.5 is due at 10.5, and a negative delay
// counts as 0. There is no lock here: other threads must go through Enqueue.
void ServiceSimulator::Core::Schedule(double delay, std::function<void()> fn) {
  queue.emplace(std::make_pair(clock + std::max(0.0, delay), nextSeq++), std::move(fn));
}

// May be called from any thread; the function runs on the main thread at a later Pump.
void ServiceSimulator::Core::Enqueue(std::function<void()> fn) {
  std::lock_guard lock(dispatchMutex);
  dispatched.push_back(std::move(fn));
}

void ServiceSimulator::Core::Emit(const nlohmann::json& record) {
  if (sink) sink(record);
}

void ServiceSimulator::Core::Record(const std::string& service, const std::string& op, const std::string& unit,
                                    const std::string& detail) {
  // Without a game clock both times are the simulator's.
  ServiceCall c{clock, gameClock ? gameClock() : clock, service, op, unit, detail};
  if (sink) {
    // The sink gets the time rounded to milliseconds, 1.23456 as 1.235, while the journal keeps it
    // in full.
    nlohmann::json j{{"t", std::round(c.time * 1000) / 1000}, {"source", "services"}, {"service", service}, {"event", op}};
    if (!unit.empty()) j["unit"] = unit;
    if (!detail.empty()) j["detail"] = detail;
    Emit(j);
  }
  // A long play session must not grow the journal without end; tests read far fewer entries.
  if (calls.size() >= kJournalLimit) calls.erase(calls.begin(), calls.begin() + kJournalLimit / 4);
  calls.push_back(std::move(c));
}

void ServiceSimulator::Core::LogAnalytics(const std::string& name, const std::vector<AnalyticsParameter>& params,
                                          bool enabled) {
  nlohmann::json p = nlohmann::json::object();
  // Each value keeps its own JSON type. If two parameters share a name the last one wins in the
  // JSON, while the journal keeps both.
  for (const auto& a : params) std::visit([&](const auto& v) { p[a.name] = v; }, a.value);
  nlohmann::json j{{"t", std::round(clock * 1000) / 1000}, {"source", "analytics"}, {"name", name}, {"params", p},
                   {"collection", enabled}};
  {
    // Continuations on worker threads may log events too, so the journal and the file are written
    // under one lock, which also keeps the lines of the file whole.
    std::lock_guard lock(journalMutex);
    // Dropping a quarter at once means the remaining entries are moved down once in many events,
    // not at each one.
    if (analytics.size() >= kJournalLimit) analytics.erase(analytics.begin(), analytics.begin() + kJournalLimit / 4);
    analytics.push_back({clock, name, params, enabled});
    if (!settings.analyticsFile.empty() && !analyticsOutTried) {
      // Set before the attempt, so a file that cannot be opened is reported once and not tried
      // again for each event.
      analyticsOutTried = true;
      std::error_code ec;
      const auto file = GetPaths().data / settings.analyticsFile;
      // The error code keeps this from throwing; a missing directory shows up as the failed open
      // below.
      std::filesystem::create_directories(file.parent_path(), ec);
      analyticsOut.open(file, std::ios::app);
      if (!analyticsOut) Log().error("analytics: cannot write {}", file.string());
    }
    if (analyticsOut) analyticsOut << j.dump() << '\n' << std::flush;
  }
  Emit(j);
}

// Precedence is script, dead unit, forced failures, then chance. Scripted requests count towards
// failFirstLoads too: with a value of 2 and one scripted outcome, the second request is forced to
// NoFill and the third is left to the fill rate.
LoadOutcome ServiceSimulator::Core::DecideLoad(const std::string& unit, const UnitKnobs& knobs) {
  const int n = loadCount[unit]++;
  if (auto it = loadScript.find(unit); it != loadScript.end() && !it->second.empty()) {
    LoadOutcome o = it->second.front();
    it->second.pop_front();
    return o;
  }
  if (Dead(knobs)) return LoadOutcome::Never;
  if (n < knobs.failFirstLoads) return LoadOutcome::NoFill;
  return rng.Value() < knobs.fillRate ? LoadOutcome::Fill : LoadOutcome::NoFill;
}

ShowOutcome ServiceSimulator::Core::DecideShow(const std::string& unit, const UnitKnobs& knobs, bool rewarded) {
  if (auto it = showScript.find(unit); it != showScript.end() && !it->second.empty()) {
    ShowOutcome o = it->second.front();
    it->second.pop_front();
    return o;
  }
  // No random number is drawn when the rate is 0, so showing such a unit does not shift the seeded
  // sequence that decides later loads.
  if (knobs.displayFailRate > 0 && rng.Value() < knobs.displayFailRate) return ShowOutcome::DisplayFail;
  switch (rewarded ? settings.rewardedChoice : settings.fullScreenChoice) {
    case UserChoice::CloseEarly: return ShowOutcome::CloseEarly;
    case UserChoice::StayOpen: return ShowOutcome::StayOpen;
    case UserChoice::WatchToEnd: break;
  }
  return ShowOutcome::WatchToEnd;
}

bool ServiceSimulator::Core::OpenFullScreen(const std::string& kind, const std::string& unit, bool rewarded,
                                            ShowOutcome outcome, FullScreenHandlers handlers) {
  // One full-screen ad at a time: a second one is refused and its handlers are not called.
  if (fullScreen) return false;
  // Answers queued for this ad carry its token. If the ad is gone or another has taken its place
  // when they fall due, they do nothing.
  const uint64_t token = nextToken++;
  fullScreen = FullScreen{token, {kind, unit, clock, clock + settings.adSeconds, rewarded}, false, std::move(handlers)};
  auto reward = [this, token] {
    if (!fullScreen || fullScreen->token != token || fullScreen->rewardGiven) return;
    // Marked before the handler runs, so the reward cannot be given twice.
    fullScreen->rewardGiven = true;
    if (fullScreen->view.rewarded) {
      // Called through a copy, because the handler may close the ad, which would destroy the
      // stored function while it runs.
      auto fn = fullScreen->handlers.onReward;
      if (fn) fn();
    }
  };
  switch (outcome) {
    case ShowOutcome::WatchToEnd:
      // The close is scheduled only once the countdown has ended, so the reward comes before it
      // even when one long pump covers both times.
      Schedule(settings.adSeconds, [this, token, reward] {
        reward();
        Schedule(settings.closeAfterCountdown, [this, token] { CloseFullScreen(token); });
      });
      break;
    case ShowOutcome::StayOpen:
      // Nothing is scheduled to close this ad; it stays until UserCloses.
      Schedule(settings.adSeconds, reward);
      break;
    case ShowOutcome::CloseEarly:
      // Capped at half the countdown, so the ad closes before its end: with adSeconds 10 and
      // closeEarlyAfter 8 it closes after 5 s. No reward is queued on this path.
      Schedule(std::min(settings.closeEarlyAfter, settings.adSeconds * 0.5), [this, token] { CloseFullScreen(token); });
      break;
    case ShowOutcome::DisplayFail:
      break;
  }
  return true;
}

void ServiceSimulator::Core::CloseFullScreen(uint64_t token) {
  if (!fullScreen || fullScreen->token != token) return;
  // The handler is taken out and the ad cleared before the call, so onClosed may open the next ad
  // at once; OpenFullScreen would refuse it otherwise.
  auto closed = std::move(fullScreen->handlers.onClosed);
  fullScreen.reset();
  if (closed) closed();
}

void ServiceSimulator::Core::SendToObject(const std::string& objectName, const std::string& method,
                                          std::optional<std::string> message) {
  // Queued rather than sent, so the caller may be on any thread and the world is touched only
  // inside Pump. The object is looked up at delivery, not now.
  Enqueue([this, objectName, method, message = std::move(message)] {
    Record("java", "callback", objectName, message ? method + "(" + *message + ")" : method);
    World* world = World::Current();
    GameObject* target = world ? world->Find(objectName) : nullptr;
    bool delivered = false;
    if (target) {
      const MethodArg arg = message ? MethodArg(*message) : MethodArg();
      // A message handler may add or destroy components, so the ids are collected first and each
      // is resolved again just before its turn.
      std::vector<ObjectId> ids;
      for (const auto& c : target->components()) ids.push_back(c->Id());
      // SendMessage stands on the left of the "or", so each component gets the message even after
      // one has taken it.
      for (ObjectId id : ids)
        if (auto* c = dynamic_cast<Component*>(world->Resolve(id))) delivered = c->SendMessage(method, arg) || delivered;
    }
    // Only methods a component lists by name can be reached from the Java side.
    if (!delivered) Log().warn("java callback {} to \"{}\" dropped: no such listed method", method, objectName);
  });
}

// ---------------------------------------------------------------------------------------------
// Public face

ServiceSimulator::ServiceSimulator(SimulatorSettings settings, std::function<double()> gameClock)
    : core_(std::make_unique<Core>(std::move(settings), std::move(gameClock))) {}

// Defined here, where Core is a complete type, as the unique_ptr needs for deleting it.
ServiceSimulator::~ServiceSimulator() = default;

// The pointers lead into Core and stay valid only as long as this simulator lives.
Services ServiceSimulator::services() {
  Core& c = *core_;
  return Services{c.mediation.get(), c.mobileAds.get(),     c.analyticsService.get(), c.remoteConfig.get(),
                  c.attribution.get(), c.billboards.get(), c.notifications.get(),    c.java.get(),
                  c.dispatcher.get(),  c.device.get(),      &c.settings.ids};
}

SimulatorSettings& ServiceSimulator::settings() { return core_->settings; }

void ServiceSimulator::Pump(double now) {
  Core& c = *core_;
  // The clock never runs backwards; an earlier `now` leaves it where it is.
  c.clock = std::max(c.clock, now);
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(c.dispatchMutex);
    // Swapped out so the functions run without the lock held. One that calls Enqueue would block
    // on it otherwise; what it adds waits for the next pump.
    work.swap(c.dispatched);
  }
  for (auto& fn : work) fn();
  // Taken after the queued work has run, so a zero-delay answer scheduled by that work is still
  // delivered now, while one scheduled by an answer in the loop below waits. Without the limit, an
  // answer that keeps scheduling itself with no delay would never let the loop end.
  const uint64_t limit = c.nextSeq;
  while (!c.queue.empty()) {
    auto it = c.queue.begin();
    // Stopping at the first new entry skips no older one that is due: new entries are due at the
    // current clock or later, and at equal times the older number sorts first.
    if (it->first.first > c.clock || it->first.second >= limit) break;
    // Moved out and erased before the call, since the function may change the queue itself.
    auto fn = std::move(it->second);
    c.queue.erase(it);
    fn();
  }
  // A continuation handed to a worker thread is done before the pump returns: what it logs and
  // changes lands in this frame and what it queues for the main thread in the next, however slow
  // the machine is, so a run on the fixed step journals the same on every machine.
  for (auto& w : c.workers)
    if (w.joinable()) w.join();
  c.workers.clear();
}

double ServiceSimulator::now() const { return core_->clock; }

// Adds to what is already scripted; each load request of the unit uses up one outcome.
void ServiceSimulator::ScriptLoads(const std::string& unit, std::vector<LoadOutcome> outcomes) {
  auto& q = core_->loadScript[unit];
  q.insert(q.end(), outcomes.begin(), outcomes.end());
}

void ServiceSimulator::ScriptShows(const std::string& unit, std::vector<ShowOutcome> outcomes) {
  auto& q = core_->showScript[unit];
  q.insert(q.end(), outcomes.begin(), outcomes.end());
}

void ServiceSimulator::UserCloses() {
  Core& c = *core_;
  if (!c.fullScreen) return;
  // The close is bound to the ad on screen now, so a second press before the next pump cannot
  // close the ad that follows.
  const uint64_t token = c.fullScreen->token;
  c.Record("user", "close", c.fullScreen->view.unit);
  c.Schedule(0, [&c, token] { c.CloseFullScreen(token); });
}

void ServiceSimulator::SetAppState(AppState state) { core_->device->Raise(state); }

void ServiceSimulator::SetLocalTime(std::optional<LocalDateTime> time) {
  LW_ASSERT(!time || time->IsValid(), "the local clock set to an invalid date: " + (time ? time->ToString() : ""));
  core_->localTime = time;
  core_->localTimeSetAt = core_->clock;
}

const std::vector<ServiceCall>& ServiceSimulator::calls() const { return core_->calls; }

// An empty service or op matches everything. The result is a copy, so it outlasts later trimming
// of the journal, unlike a reference into calls().
std::vector<ServiceCall> ServiceSimulator::Calls(std::string_view service, std::string_view op) const {
  std::vector<ServiceCall> out;
  for (const auto& c : core_->calls)
    if ((service.empty() || c.service == service) && (op.empty() || c.op == op)) out.push_back(c);
  return out;
}

std::vector<AnalyticsRecord> ServiceSimulator::analyticsJournal() const {
  // Copied under the lock, as a worker thread may be adding an event at the same moment.
  std::lock_guard lock(core_->journalMutex);
  return core_->analytics;
}

std::vector<std::string> ServiceSimulator::AnalyticsNames() const {
  std::vector<std::string> out;
  for (const auto& r : analyticsJournal()) out.push_back(r.name);
  return out;
}

const std::vector<AdRevenueRecord>& ServiceSimulator::revenueJournal() const { return core_->revenue; }
const std::vector<LocalNotification>& ServiceSimulator::scheduledNotifications() const {
  return core_->notifications->scheduled();
}
std::vector<NotificationChannel> ServiceSimulator::notificationChannels() const {
  std::vector<NotificationChannel> out;
  for (const auto& [id, channel] : core_->notifications->channels()) out.push_back(channel);
  return out;
}
std::optional<bool> ServiceSimulator::mediationConsent() const { return core_->mediationConsent; }
std::map<std::string, std::string>& ServiceSimulator::settingsStore() { return core_->store; }

OverlayState ServiceSimulator::overlay() const {
  const Core& c = *core_;
  OverlayState s;
  s.now = c.clock;
  if (c.fullScreen) s.fullScreen = c.fullScreen->view;
  // The list does not keep banners alive; those already gone or marked destroyed are left out.
  for (const auto& w : c.banners)
    if (auto b = w.lock(); b && !b->destroyed()) s.banners.push_back(b->State());
  s.consentFormUp = c.consentFormUp;
  s.nativeBanner = c.nativeBannerShown;
  s.screenWidth = c.settings.device.width;
  s.screenHeight = c.settings.device.height;
  s.dpi = c.settings.device.dpi;
  return s;
}

void ServiceSimulator::SetRecordSink(std::function<void(const nlohmann::json&)> sink) { core_->sink = std::move(sink); }

void ServiceSimulator::WaitForWorkers() {
  for (auto& w : core_->workers)
    if (w.joinable()) w.join();
  core_->workers.clear();
}

// ---------------------------------------------------------------------------------------------
// The installed set

namespace {
struct Installed {
  Services services;
  bool set = false;
  std::unique_ptr<ServiceSimulator> offline;
};
// A local static is created on first use, so the slot is ready even when asked for during static
// initialization.
Installed& Slot() {
  static Installed s;
  return s;
}
}  // namespace

const Services& GetServices() {
  Installed& s = Slot();
  if (!s.set) {
    Log().warn("services: none installed; using an offline stand-in that never answers");
    SimulatorSettings offline;
    offline.neverAnswers = true;
    offline.analyticsFile.clear();
    s.offline = std::make_unique<ServiceSimulator>(offline);
    s.services = s.offline->services();
    // The warning comes once, and later calls return the same set. From here on ServicesInstalled
    // is true as well.
    s.set = true;
  }
  return s.services;
}

void InstallServices(const Services& services) {
  Installed& s = Slot();
  s.services = services;
  s.set = true;
}

void ClearServices() {
  Installed& s = Slot();
  s.services = {};
  s.set = false;
  s.offline.reset();
}

bool ServicesInstalled() { return Slot().set; }

}  // namespace engine::platform
