// The simulated mediation and mobile-ads services and the consent-form library.
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.hpp"
#include "engine/platform/services/simulator_services.hpp"

namespace engine::platform {

namespace {
// Runs a handler only when one is set, since calling an empty std::function throws
// std::bad_function_call. Callbacks in this file go through it, so a listener may leave out the
// events it does not need.
template <class F, class... A>
void Call(const F& fn, A&&... args) {
  if (fn) {
    F copy = fn;  // a handler may replace itself while it runs
    copy(std::forward<A>(args)...);
  }
}
// Six decimals match the micro-units sent with onPaid: 0.0123 prints as 0.012300, which is 12300
// micros.
std::string Money(double usd) { return fmt::format("{:.6f}", usd); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Mediation

void SimMediation::Initialize(std::function<void()> onInitialized) {
  core_.Record("mediation", "initialize");
  // A repeated call after start-up still gets its callback, through the schedule and without the
  // start-up latency.
  if (initialized_) {
    core_.Schedule(0, std::move(onInitialized));
    return;
  }
  if (core_.settings.neverAnswers) return;
  initializing_ = true;
  // The flag turns true only after the latency, and before the callback runs, so the callback
  // itself can already start a load.
  core_.Schedule(core_.settings.initLatency, [this, cb = std::move(onInitialized)] {
    initialized_ = true;
    initializing_ = false;
    core_.Record("mediation", "initialized");
    Call(cb);
  });
}

void SimMediation::SetExtraParameter(const std::string& key, const std::string& value) {
  core_.Record("mediation", "extra_parameter", {}, key + "=" + value);
}

void SimMediation::SetHasUserConsent(bool consent) {
  core_.mediationConsent = consent;
  core_.Record("mediation", "user_consent", {}, consent ? "true" : "false");
}

void SimMediation::SetInterstitialExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  core_.Record("mediation", "unit_extra_parameter", unit, key + "=" + value);
}

void SimMediation::SetRewardedExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
  core_.Record("mediation", "unit_extra_parameter", unit, key + "=" + value);
}

// Shared by the interstitial and rewarded formats. The outcome is fixed here, at the request, and
// the listener hears of it after the unit's latency.
void SimMediation::Load(Format& f, const std::string& unit) {
  core_.Record("mediation", "load", unit, f.name);
  if (f.inFlight.count(unit)) {
    // One load per unit at a time: a second request while one is out is not answered twice.
    core_.Record("mediation", "load_ignored", unit, "a load of this unit is in flight");
    return;
  }
  // The knobs are copied into the task too, so changing the settings while a load is out does not
  // alter its answer.
  const UnitKnobs knobs = core_.settings.Unit(unit);
  LoadOutcome outcome = core_.DecideLoad(unit, knobs);
  if (outcome == LoadOutcome::Never) {
    // No task is scheduled to take the unit out again, so later loads of it end in load_ignored.
    // This is how a request that hangs for good looks to the game.
    f.inFlight.insert(unit);
    return;
  }
  std::string error;
  // These checks override the drawn outcome in order: not initialised, then an empty unit, then a
  // plain no fill. They apply to the moment of the request, so start-up finishing during the
  // latency does not rescue the load.
  if (!initialized_) {
    outcome = LoadOutcome::NoFill;
    error = "the service is not initialised";
  } else if (unit.empty()) {
    outcome = LoadOutcome::NoFill;
    error = "invalid ad unit id";
  } else if (outcome == LoadOutcome::NoFill) {
    error = "No Fill (204)";
  }
  f.inFlight.insert(unit);
  // The format is captured by reference, so it must outlive the scheduled task; the unit and the
  // error are copies.
  core_.Schedule(knobs.latency, [this, &f, unit, outcome, error, knobs] {
    // Taken out before the listener is called, so that a handler can ask for the same unit again
    // at once without being ignored.
    f.inFlight.erase(unit);
    if (outcome == LoadOutcome::Fill) {
      AdInfo info{unit, f.name, knobs.network, "", knobs.revenue,
                  fmt::format("{} ad from {} on {}", f.name, knobs.network, unit)};
      // Stored before onLoaded, so a handler that calls Show right away finds the ad. A second
      // fill of the same unit replaces the first.
      f.loaded[unit] = info;
      core_.Record("mediation", "loaded", unit, f.name);
      Call(f.listener.onLoaded, unit, info);
    } else {
      core_.Record("mediation", "load_failed", unit, error);
      Call(f.listener.onLoadFailed, unit, error);
    }
  });
}

void SimMediation::Show(Format& f, const std::string& unit) {
  core_.Record("mediation", "show", unit, f.name);
  auto it = f.loaded.find(unit);
  // A copy, because the map entry is erased below while the callbacks still need the details.
  // Without an ad, a filler with zero revenue goes to the failure callback.
  AdInfo info = it != f.loaded.end() ? it->second : AdInfo{unit, f.name, "", "", 0, "no ad"};
  // Failures reach the listener through the schedule, the same way as the displayed event, and not
  // by a direct call from Show.
  auto fail = [this, &f, unit, info](std::string error) {
    core_.Schedule(0, [this, &f, unit, info, error] {
      core_.Record("mediation", "display_failed", unit, error);
      Call(f.listener.onDisplayFailed, unit, error, info);
    });
  };
  if (it == f.loaded.end()) return fail("no ad is ready on this unit");
  // Checked before the ad is taken out of the map, so an ad refused because the screen is busy
  // stays loaded and can be shown later.
  if (core_.fullScreen) return fail("another full-screen ad is showing");
  // An ad serves one show. From here on it is spent, even when the outcome turns out to be a
  // display failure.
  f.loaded.erase(it);
  const ShowOutcome outcome = core_.DecideShow(unit, core_.settings.Unit(unit), f.rewarded);
  if (outcome == ShowOutcome::DisplayFail) return fail("the ad failed to display");
  FullScreenHandlers handlers;
  // The core holds these handlers while the ad is up. They carry their own copies of the unit and
  // the info, since the loaded entry is gone by then.
  handlers.onReward = [this, &f, unit, info] {
    core_.Record("mediation", "reward", unit);
    Call(f.listener.onRewardReceived, unit, AdReward{}, info);
  };
  handlers.onClosed = [this, &f, unit, info] {
    core_.Record("mediation", "hidden", unit);
    Call(f.listener.onHidden, unit, info);
  };
  core_.OpenFullScreen(f.rewarded ? "rewarded" : "interstitial", unit, f.rewarded, outcome, std::move(handlers));
  // Displayed comes before revenue, and both carry the info saved above, so the amount paid is the
  // one set when the ad was loaded.
  core_.Schedule(0, [this, &f, unit, info] {
    core_.Record("mediation", "displayed", unit);
    Call(f.listener.onDisplayed, unit, info);
    core_.Record("mediation", "revenue_paid", unit, Money(info.revenue));
    Call(f.listener.onRevenuePaid, unit, info);
  });
}

// ---------------------------------------------------------------------------------------------
// Consent

void SimConsent::Reset() {
  core_.Record("consent", "reset");
  declined_ = false;
  // The key is removed, not blanked: the settings store gives the caller's default only for a key
  // that is absent.
  core_.store.erase("IABTCF_AddtlConsent");
}

void SimConsent::Update(bool tagUnderAgeOfConsent, std::function<void(std::optional<std::string>)> done) {
  core_.Record("consent", "update", {}, tagUnderAgeOfConsent ? "underAge=true" : "underAge=false");
  // The callback is dropped here without being called, so a caller that waits for it needs its own
  // time limit.
  if (core_.settings.neverAnswers) return;
  core_.Schedule(0.3, [this, done = std::move(done)] {
    // Read when the task runs, so an error set during the 0.3 second wait still counts. An empty
    // text is passed on as nullopt, meaning no error.
    const std::string& error = core_.settings.consent.updateError;
    core_.Record("consent", "updated", {}, error);
    Call(done, error.empty() ? std::nullopt : std::optional<std::string>(error));
  });
}

void SimConsent::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<std::string>)> dismissed) {
  const ConsentKnobs& k = core_.settings.consent;
  core_.Record("consent", "form", {}, k.formRequired ? "required" : "not required");
  // This case comes before the neverAnswers check, so a form that is not required is reported even
  // when the services are set to stay silent.
  if (!k.formRequired) {
    core_.Schedule(0, [dismissed = std::move(dismissed)] { Call(dismissed, std::nullopt); });
    return;
  }
  if (core_.settings.neverAnswers) return;
  // The form counts as up from the request until formSeconds have passed; the flag is cleared
  // first in the task, whichever way the form ends.
  core_.consentFormUp = true;
  core_.Schedule(k.formSeconds, [this, dismissed = std::move(dismissed)] {
    const ConsentKnobs& knobs = core_.settings.consent;
    core_.consentFormUp = false;
    // A form error leaves the stored consent string and the declined flag as they were, since the
    // user gave no answer.
    if (!knobs.formError.empty()) {
      core_.Record("consent", "form_failed", {}, knobs.formError);
      Call(dismissed, std::optional<std::string>(knobs.formError));
      return;
    }
    // The consent-management platform keeps its answer where the maker's store reads it.
    core_.store["IABTCF_AddtlConsent"] = knobs.userConsents ? knobs.consentString : "";
    declined_ = !knobs.userConsents;
    core_.Record("consent", "form_dismissed", {}, knobs.userConsents ? "consented" : "declined");
    // Declining is a normal end of the form and not an error, so the caller gets nullopt for both
    // answers and must look elsewhere for the choice.
    Call(dismissed, std::nullopt);
  });
}

// ---------------------------------------------------------------------------------------------
// Mobile ads

void SimMobileAds::Initialize(std::function<void()> onComplete) {
  core_.Record("mobileAds", "initialize");
  if (core_.settings.neverAnswers) return;
  core_.Schedule(core_.settings.initLatency, [this, cb = std::move(onComplete)] {
    core_.Record("mobileAds", "initialized");
    Call(cb);
  });
}

void SimMobileAds::SetAppPauseOnFullScreen(bool pause) {
  core_.Record("mobileAds", "app_pause_on_full_screen", {}, pause ? "true" : "false");
}

void SimMobileAds::SetRaiseEventsOnMainThread(bool mainThread) {
  core_.Record("mobileAds", "events_on_main_thread", {}, mainThread ? "true" : "false");
}

void SimMobileAds::LoadAppOpenAd(const std::string& unit, const AdRequest&,
                                 std::function<void(std::shared_ptr<AppOpenAd>, const std::string&)> done) {
  core_.Record("mobileAds", "load", unit, "app-open");
  const UnitKnobs knobs = core_.settings.Unit(unit);
  const LoadOutcome outcome = core_.DecideLoad(unit, knobs);
  // No callback and no state left behind: unlike the mediation, this load keeps no in-flight mark,
  // so the next request for the unit is decided afresh.
  if (outcome == LoadOutcome::Never) return;
  core_.Schedule(knobs.latency, [this, unit, outcome, knobs, done = std::move(done)] {
    if (outcome == LoadOutcome::Fill) {
      core_.Record("mobileAds", "loaded", unit, "app-open");
      // A fill makes a new ad object and hands it over with an empty error text; a failure hands
      // over a null pointer with the reason. The ad's later tasks hold only weak pointers to it,
      // so they do not prolong its life.
      Call(done, std::make_shared<SimAppOpenAd>(core_, unit, knobs.revenue), std::string());
    } else {
      core_.Record("mobileAds", "load_failed", unit, "No fill.");
      Call(done, std::shared_ptr<AppOpenAd>(), std::string("No fill."));
    }
  });
}

std::shared_ptr<BannerView> SimMobileAds::CreateBannerView(const std::string& unit, AdSizeDp size,
                                                           BannerPlacement placement) {
  core_.Record("mobileAds", "create_banner", unit,
               placement.anchoredBottom ? fmt::format("{}x{} bottom", size.width, size.height)
                                        : fmt::format("{}x{} at {},{}", size.width, size.height, placement.x, placement.y));
  auto view = std::make_shared<SimBannerView>(core_, unit, size, placement);
  core_.banners.push_back(view);
  return view;
}

int SimMobileAds::DeviceSafeWidthDp() const {
  const auto& d = core_.settings.device;
  // A dp is a pixel at 160 dpi, so 1080 pixels at 420 dpi give 1080 / 2.625 = 411.4, cut to 411.
  // The dpi setting must not be zero.
  return static_cast<int>(d.width / (d.dpi / 160.f));
}

// ---------------------------------------------------------------------------------------------
// App-open ad

void SimAppOpenAd::Fire(std::function<void()> AppOpenAd::*handler) {
  // The locked pointer keeps the ad alive during the call, even if the handler lets go of the last
  // outside reference. After Destroy the event is dropped.
  std::weak_ptr<SimAppOpenAd> weak = weak_from_this();
  if (auto self = weak.lock(); self && !self->destroyed_) Call(self.get()->*handler);
}

void SimAppOpenAd::Show() {
  core_.Record("mobileAds", "show", unit_, "app-open");
  // A show after Destroy is recorded but gets no callback, not even a failure.
  if (destroyed_) return;
  // Tasks and handlers hold a weak pointer and lock it before touching members, so an ad released
  // in the meantime is left alone.
  std::weak_ptr<SimAppOpenAd> weak = weak_from_this();
  auto fail = [this, weak](std::string error) {
    core_.Schedule(0, [this, weak, error] {
      auto self = weak.lock();
      if (!self || destroyed_) return;
      core_.Record("mobileAds", "display_failed", unit_, error);
      Call(onFullScreenFailed, error);
    });
  };
  if (shown_) return fail("the ad was shown already");
  // Tested before shown_ is set, so a busy screen does not use up the ad. A display failure drawn
  // below does, and a second Show then reports that the ad was shown already.
  if (core_.fullScreen) return fail("another full-screen ad is showing");
  shown_ = true;
  const ShowOutcome outcome = core_.DecideShow(unit_, core_.settings.Unit(unit_), false);
  if (outcome == ShowOutcome::DisplayFail) return fail("the ad failed to display");
  FullScreenHandlers handlers;
  handlers.onClosed = [this, weak] {
    if (auto self = weak.lock(); self && !destroyed_) {
      core_.Record("mobileAds", "hidden", unit_, "app-open");
      Fire(&AppOpenAd::onFullScreenClosed);
    }
  };
  core_.OpenFullScreen("app-open", unit_, false, outcome, std::move(handlers));
  core_.Schedule(0, [this, weak] {
    auto self = weak.lock();
    if (!self || destroyed_) return;
    core_.Record("mobileAds", "displayed", unit_, "app-open");
    Fire(&AppOpenAd::onFullScreenOpened);
    // Fire checks for destruction each time, so a handler that destroys the ad on opening also
    // stops the impression event.
    Fire(&AppOpenAd::onImpression);
    // The value goes out in micro-units, rounded so that floating-point noise cannot drop one:
    // 0.0123 dollars become 12300.
    const AdValue value{static_cast<int64_t>(std::llround(revenue_ * 1e6)), "USD"};
    core_.Record("mobileAds", "revenue_paid", unit_, Money(revenue_));
    // Fire takes only handlers without arguments, so the destroyed check is repeated here by hand.
    // The revenue record above is made either way.
    if (!destroyed_) Call(onPaid, value);
  });
}

void SimAppOpenAd::Destroy() {
  if (!destroyed_) core_.Record("mobileAds", "destroy", unit_, "app-open");
  // Only marks the ad; the object lives until its last owner lets go, and tasks still waiting see
  // the mark and do nothing.
  destroyed_ = true;
}

std::string SimAppOpenAd::ResponseDescription() const { return fmt::format("app-open ad on {} (simulated)", unit_); }

// ---------------------------------------------------------------------------------------------
// Banner views

void SimBannerView::Load(const AdRequest& request) {
  std::string extras;
  // Joins the extras with commas, so two of them are recorded as banner a=1,b=2.
  for (const auto& [k, v] : request.extras) extras += (extras.empty() ? "" : ",") + k + "=" + v;
  core_.Record("mobileAds", "load", unit_, extras.empty() ? "banner" : "banner " + extras);
  if (destroyed_ || loading_) return;
  lastRequest_ = request;
  const UnitKnobs knobs = core_.settings.Unit(unit_);
  const LoadOutcome outcome = core_.DecideLoad(unit_, knobs);
  // Returns before loading_ is set, so a load that is never answered does not block the next one.
  if (outcome == LoadOutcome::Never) return;
  loading_ = true;
  std::weak_ptr<SimBannerView> weak = weak_from_this();
  core_.Schedule(knobs.latency, [this, weak, outcome] {
    auto self = weak.lock();
    if (!self || destroyed_) return;
    // Cleared before the callbacks, so a handler may call Load again from inside them.
    loading_ = false;
    if (outcome == LoadOutcome::Fill) {
      const bool first = !hasAd_;
      hasAd_ = true;
      // The first fill clears the mark and later fills leave it alone. A view that was paid for
      // once is therefore not paid again when it is reloaded.
      impressionPaid_ = impressionPaid_ && !first;
      core_.Record("mobileAds", "loaded", unit_, "banner");
      Call(onLoaded);
      // Tested after onLoaded because that handler may hide or destroy the view. A hidden view
      // earns its impression at the next Show instead.
      if (!hidden_ && !destroyed_) Impression();
    } else {
      core_.Record("mobileAds", "load_failed", unit_, "No fill.");
      Call(onLoadFailed, std::string("No fill."));
      // The service refreshes a view on its own; the game only logs a failure.
      if (core_.settings.bannerRefreshSeconds > 0)
        core_.Schedule(core_.settings.bannerRefreshSeconds, [this, weak] {
          // A retry that fails schedules the next one, so the chain goes on until the view fills,
          // is destroyed or is released.
          if (auto again = weak.lock(); again && !destroyed_ && !hasAd_) Load(lastRequest_);
        });
    }
  });
}

void SimBannerView::Impression() {
  if (impressionPaid_) return;
  // Set here and not in the task, so a quick Hide and Show before the task runs cannot queue a
  // second payment.
  impressionPaid_ = true;
  std::weak_ptr<SimBannerView> weak = weak_from_this();
  core_.Schedule(0, [this, weak] {
    auto self = weak.lock();
    if (!self || destroyed_) return;
    Call(onImpression);
    const double revenue = core_.settings.Unit(unit_).revenue;
    core_.Record("mobileAds", "revenue_paid", unit_, Money(revenue));
    Call(onPaid, AdValue{static_cast<int64_t>(std::llround(revenue * 1e6)), "USD"});
  });
}

void SimBannerView::Show() {
  if (!hidden_) return;
  hidden_ = false;
  core_.Record("mobileAds", "banner_show", unit_);
  // When nothing has loaded yet, the impression is left to Load, which finds the view no longer
  // hidden once it fills.
  if (hasAd_) Impression();
}

void SimBannerView::Hide() {
  if (hidden_) return;
  hidden_ = true;
  core_.Record("mobileAds", "banner_hide", unit_);
}

void SimBannerView::SetPosition(int xDp, int yDp) {
  // The false ends the bottom anchoring, so the view is placed by the given coordinates from now
  // on.
  placement_ = {false, xDp, yDp};
  core_.Record("mobileAds", "banner_position", unit_, fmt::format("{},{}", xDp, yDp));
}

void SimBannerView::Destroy() {
  if (!destroyed_) core_.Record("mobileAds", "banner_destroy", unit_);
  destroyed_ = true;
}

std::string SimBannerView::ResponseDescription() const {
  return hasAd_ ? fmt::format("banner {}x{} on {} (simulated)", size_.width, size_.height, unit_) : "no response";
}

BannerViewState SimBannerView::State() const {
  BannerViewState s;
  s.unit = unit_;
  s.anchoredBottom = placement_.anchoredBottom;
  s.x = placement_.x;
  s.y = placement_.y;
  s.width = size_.width;
  s.height = size_.height;
  // Visible takes all three: an ad, not hidden, not destroyed. Position and size are filled in
  // regardless.
  s.visible = hasAd_ && !hidden_ && !destroyed_;
  return s;
}

}  // namespace engine::platform
