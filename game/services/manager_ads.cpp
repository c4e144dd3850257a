// The ad manager's mediated formats: start-up, the two waterfalls, rewarded ads and the
// interstitial sequences with their gate.
#include "game/services/manager_ads.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/core/game_global_settings.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/firebase_log.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

LW_REGISTER_COMPONENT(ManagerAds);

namespace {
const engine::platform::Services& AdServices() { return engine::platform::GetServices(); }

// Runs a one-shot callback field: cleared before it runs, so it can set itself again.
template <class F, class... A>
void RunOnce(F& field, A&&... args) {
  if (!field) return;
  F fn = std::move(field);
  // A moved-from std::function has no guaranteed state, so the field is emptied explicitly. Doing
  // it after the call would wipe a callback that fn had just stored.
  field = nullptr;
  fn(std::forward<A>(args)...);
}
}  // namespace

bool ManagerAds::IsMarketingBuild() {
  const GameGlobalSettings* settings = GameGlobalSettings::Instance();
  return settings && settings->isMKTBuild;
}

// ---------------------------------------------------------------------------------------------
// Start-up

void ManagerAds::Awake() {
  if (!ins) {
    ins = this;
    isInstance_ = true;
    gameObject().world().DontDestroyOnLoad(&gameObject());
  } else {
    // A second manager removes itself and leaves before reading any unit. Its isInstance_ stays
    // false, which keeps OnEnable from touching the services.
    gameObject().world().Destroy(&gameObject());
    return;
  }
  // Without ids the unit names stay empty, and the waterfalls then pass over their high and medium
  // rungs.
  if (const engine::platform::ServiceIds* ids = AdServices().ids) {
    bannerAdUnitId = ids->mediationBanner;
    interstitialAdUnitId = ids->interstitialNormal;
    highFloorInterstitialUnitAdId = ids->interstitialHigh;
    mediumFloorInterstitialUnitAdId = ids->interstitialMedium;
    rewardedAdsAdUnitId = ids->rewardedNormal;
    highFloorRewardUnitAdId = ids->rewardedHigh;
    mediumFloorRewardUnitAdId = ids->rewardedMedium;
    _adUnitId = ids->appOpen;
    _bannerAdUnitId = ids->banner;
  }
}

void ManagerAds::OnEnable() {
  if (!isInstance_) return;
  AdServices().mobileAds->SetAppPauseOnFullScreen(true);
  AdServices().mobileAds->SetRaiseEventsOnMainThread(true);
  FirebaseLog::CheckReadiness();
}

void ManagerAds::OnDestroy() {
  // The services may already be gone when the manager is destroyed, so they are asked to
  // unsubscribe only while installed. The stored id is cleared either way.
  if (billboardSubscription_ && engine::platform::ServicesInstalled())
    AdServices().billboards->Unsubscribe(billboardSubscription_);
  billboardSubscription_ = 0;
  if (appStateSubscription_ && engine::platform::ServicesInstalled())
    AdServices().device->UnsubscribeAppState(appStateSubscription_);
  appStateSubscription_ = 0;
  // A duplicate being destroyed must not clear the pointer to the manager that stays.
  if (ins == this) ins = nullptr;
}

void ManagerAds::InitializeAdServices() {
  engine::Ref<ManagerAds> self(this);
  AdServices().mobileAds->Initialize([self] {
    if (ManagerAds* m = self.Get()) m->OnMobileAdsInitialized();
  });
  // Does not wait for the mobile-ads service to answer; the two start-ups report through separate
  // callbacks.
  InitializeMediation();
}

void ManagerAds::InitializeMediation() {
  // Handed over before Initialize, as one comma-separated list in the order high, medium, normal.
  // Skipped when there is no high rung.
  if (!highFloorInterstitialUnitAdId.empty())
    AdServices().mediation->SetExtraParameter(
        "disable_b2b_ad_unit_ids",
        highFloorInterstitialUnitAdId + "," + mediumFloorInterstitialUnitAdId + "," + interstitialAdUnitId);
  engine::Ref<ManagerAds> self(this);
  AdServices().mediation->Initialize([self] {
    if (ManagerAds* m = self.Get()) m->OnMediationInitialized();
  });
}

engine::platform::MediationListener ManagerAds::MakeListener(Format f) {
  // The listener may be called after this manager is gone, so its handlers resolve the reference
  // at each call. The captured format lets both waterfalls share the same handler methods.
  engine::Ref<ManagerAds> self(this);
  engine::platform::MediationListener l;
  l.onLoaded = [self, f](const std::string& unit, const engine::platform::AdInfo& info) {
    if (ManagerAds* m = self.Get()) m->OnAdLoaded(f, unit, info);
  };
  l.onLoadFailed = [self, f](const std::string& unit, const std::string& error) {
    if (ManagerAds* m = self.Get()) m->OnAdLoadFailed(f, unit, error);
  };
  l.onDisplayFailed = [self, f](const std::string& unit, const std::string& error, const engine::platform::AdInfo&) {
    if (ManagerAds* m = self.Get()) m->OnAdDisplayFailed(f, unit, error);
  };
  l.onHidden = [self, f](const std::string& unit, const engine::platform::AdInfo&) {
    if (ManagerAds* m = self.Get()) m->OnAdHidden(f, unit);
  };
  l.onDisplayed = [](const std::string&, const engine::platform::AdInfo&) {};
  l.onClicked = [](const std::string&, const engine::platform::AdInfo&) {};
  l.onRevenuePaid = [](const std::string&, const engine::platform::AdInfo& info) { ReportMediatedRevenue(&info); };
  if (f == Format::Rewarded)
    l.onRewardReceived = [self](const std::string&, const engine::platform::AdReward&, const engine::platform::AdInfo&) {
      if (ManagerAds* m = self.Get()) m->OnRewardReceived();
    };
  return l;
}

void ManagerAds::OnMediationInitialized() {
  auto* mediation = AdServices().mediation;
  mediation->SetRewardedListener(MakeListener(Format::Rewarded));
  // The waterfall chooses the next rung and the delay itself after a failure, so the service's own
  // retries are turned off for these units.
  if (!highFloorRewardUnitAdId.empty())
    for (const std::string* unit : {&highFloorRewardUnitAdId, &mediumFloorRewardUnitAdId, &rewardedAdsAdUnitId})
      mediation->SetRewardedExtraParameter(*unit, "disable_auto_retries", "true");

  mediation->SetInterstitialListener(MakeListener(Format::Interstitial));
  if (!highFloorInterstitialUnitAdId.empty())
    for (const std::string* unit :
         {&highFloorInterstitialUnitAdId, &mediumFloorInterstitialUnitAdId, &interstitialAdUnitId})
      mediation->SetInterstitialExtraParameter(*unit, "disable_auto_retries", "true");
  // The waterfalls start once the consent step has ended.
  mediationReady_ = true;
  StartAdRequests();
}

// ---------------------------------------------------------------------------------------------
// Waterfalls

ManagerAds::Waterfall ManagerAds::WaterfallOf(Format f) {
  // The struct holds references to the members of one format, so writing to it changes the manager
  // itself, and a copy of it still points at the same state.
  if (f == Format::Interstitial)
    return {currentLoadedInterAdFloor, targetLoadingInterAdFloor, retryAttemptInterstitialAd, pendingInterFallback_,
            interLoadInFlight_,        interInFlightUnit_,        "Interstitial"};
  return {currentLoadedRewardAdFloor, targetLoadingRewardAdFloor, retryAttemptRewardedAds, pendingRewardFallback_,
          rewardLoadInFlight_,        rewardInFlightUnit_,        "Reward"};
}

const std::string& ManagerAds::UnitOf(Format f, AdFloor floor) const {
  // Static because the method returns a reference, which must stay valid after the call for
  // NOT_READY too.
  static const std::string none;
  const bool inter = f == Format::Interstitial;
  switch (floor) {
    case AdFloor::HIGH: return inter ? highFloorInterstitialUnitAdId : highFloorRewardUnitAdId;
    case AdFloor::MEDIUM: return inter ? mediumFloorInterstitialUnitAdId : mediumFloorRewardUnitAdId;
    case AdFloor::NORMAL: return inter ? interstitialAdUnitId : rewardedAdsAdUnitId;
    case AdFloor::NOT_READY: break;
  }
  return none;
}

void ManagerAds::RestartWaterfall(Format f) {
  Waterfall w = WaterfallOf(f);
  // A fallback still waiting from the previous chain would start a second chain.
  StopRoutine(w.pendingFallback);
  w.pendingFallback = {};
  // Whatever was loaded no longer counts. The retry count is kept, so a restart after failures
  // does not shorten the delays; a successful load resets it.
  w.current = AdFloor::NOT_READY;
  w.target = AdFloor::HIGH;
  LoadWaterfall(f);
}

void ManagerAds::LoadWaterfall(Format f) {
  // No ad is requested before the consent step has ended, nor when it allowed none.
  if (!adsAllowed_ || !mediationReady_) return;
  Waterfall w = WaterfallOf(f);
  if (w.target != AdFloor::HIGH && w.target != AdFloor::MEDIUM && w.target != AdFloor::NORMAL) return;
  const std::string unit = UnitOf(f, w.target);
  // An unconfigured rung is skipped at once, without a delay. The recursion ends at NORMAL, which
  // is requested even when its name is empty: with neither upper rung set, HIGH goes to MEDIUM,
  // then to NORMAL.
  if (w.target != AdFloor::NORMAL && unit.empty()) {
    FallBack(f);
    return;
  }
  // Recorded before the request goes out, so that an answer given from inside the load call is
  // already recognised as the one in flight.
  w.loadInFlight = true;
  w.inFlightUnit = unit;
  if (f == Format::Interstitial) {
    AdServices().mediation->LoadInterstitial(unit);
  } else {
    AdServices().mediation->LoadRewarded(unit);
  }
}

void ManagerAds::FallBack(Format f) {
  Waterfall w = WaterfallOf(f);
  switch (w.target) {
    case AdFloor::HIGH: w.target = AdFloor::MEDIUM; break;
    case AdFloor::MEDIUM: w.target = AdFloor::NORMAL; break;
    case AdFloor::NORMAL:
      // A full pass has ended. Only here does the retry count rise, so the three rungs of a pass
      // share the same delay.
      w.target = AdFloor::HIGH;
      ++w.retry;
      break;
    case AdFloor::NOT_READY: break;
  }
  LoadWaterfall(f);
}

void ManagerAds::OnAdLoaded(Format f, const std::string& unit, const engine::platform::AdInfo& info) {
  Waterfall w = WaterfallOf(f);
  if (!w.loadInFlight || unit != w.inFlightUnit) {
    // An answer to a request this waterfall has moved past belongs to no rung now.
    engine::Log().info("{} load of {} ignored: not the request in flight", w.name, unit);
    return;
  }
  w.loadInFlight = false;
  w.retry = 0;
  // The target does not move while a request is in flight, except through a restart or a display
  // failure, so it names the rung that has just loaded.
  w.current = w.target;
  engine::Log().info("{} Loaded:{}\nInfo:{}", w.name, AdFloorName(w.current), info.description);
}

void ManagerAds::OnAdLoadFailed(Format f, const std::string& unit, const std::string& error) {
  Waterfall w = WaterfallOf(f);
  if (!w.loadInFlight || unit != w.inFlightUnit) {
    engine::Log().info("{} load failure of {} ignored: not the request in flight", w.name, unit);
    return;
  }
  w.loadInFlight = false;
  engine::Log().error("{} Fail to Load:{}\nError: {}", f == Format::Interstitial ? "Interstitial" : "Rewarded",
                      AdFloorName(w.current), error);
  // Doubles with each full pass and stops at 64 s: with retry 0 each failed rung waits 2 s, with
  // retry 1 it waits 4 s, and from retry 5 on 64 s.
  const double delay = std::pow(2.0, std::min(6, w.retry + 1));
  StopRoutine(w.pendingFallback);
  w.pendingFallback = StartRoutine(IEFallBack(f, delay));
}

engine::Routine ManagerAds::IEFallBack(Format f, double delay) {
  co_await engine::Seconds{delay};
  // Cleared before FallBack runs. If the next load failed at once, OnAdLoadFailed would stop the
  // routine held here, which is this one, and clearing afterwards would lose the new handle.
  WaterfallOf(f).pendingFallback = {};
  FallBack(f);
}

void ManagerAds::HoldFullScreenPause(bool hold) {
  if (showingFullScreen_ == hold) return;
  showingFullScreen_ = hold;
  // Passes the combined state, so the pause stays held when an ad ends while the consent form is
  // still up.
  UIManager::HoldPause(*this, isShowingFullScreen());
}

void ManagerAds::OnAdDisplayFailed(Format f, const std::string& unit, const std::string& error) {
  engine::Log().error("{} failed to display on {}: {}", WaterfallOf(f).name, unit, error);
  HoldFullScreenPause(false);
  Waterfall w = WaterfallOf(f);
  StopRoutine(w.pendingFallback);
  w.pendingFallback = {};
  // Goes on from the rung whose ad would not show, with no delay: after a failed MEDIUM ad the
  // NORMAL unit is requested next.
  FallBack(f);
  // The sequence goes on as if the ad had been closed; a stored reward callback stays stored.
  if (f == Format::Interstitial) RunInterstitialClosed();
}

void ManagerAds::OnAdHidden(Format f, const std::string&) {
  // The pause is released before the continuation runs, since that may show a native ad or hand
  // control back to the caller.
  HoldFullScreenPause(false);
  RestartWaterfall(f);
  if (f == Format::Interstitial) RunInterstitialClosed();
}

// The field is emptied on first use, so a second reward event for the same showing does not pay
// out twice.
void ManagerAds::OnRewardReceived() { RunOnce(OnCompleteRewardMethod, true); }

void ManagerAds::RunInterstitialClosed() { RunOnce(OnInterstitialClosed); }

// ---------------------------------------------------------------------------------------------
// Rewarded

void ManagerAds::ShowRewarded(std::function<void(bool)> callback) {
  if (IsMarketingBuild()) {
    if (callback) callback(true);
    return;
  }
  if (currentLoadedRewardAdFloor == AdFloor::NOT_READY) {
    // The caller is never called back: the notice is what the player gets.
    PlayNotReadyNotice();
    RestartWaterfall(Format::Rewarded);
    return;
  }
  // Stored before the ad is shown, so the reward event finds it however early it comes.
  OnCompleteRewardMethod = std::move(callback);
  HoldFullScreenPause(true);
  AdServices().mediation->ShowRewarded(UnitOf(Format::Rewarded, currentLoadedRewardAdFloor));
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(AnalyticsEvent::SHOW_REWARDED);
}

void ManagerAds::PlayNotReadyNotice() {
  engine::Component* notice = adsNotReady.Get();
  if (!notice) return;
  if (!notice->SendMessage("SetTrigger", std::string("ads")))
    engine::Log().warn("ads-not-ready notice: {} lists no SetTrigger", notice->name());
}

// ---------------------------------------------------------------------------------------------
// Interstitial

bool ManagerAds::IsInterstitialReady() {
  const bool mediated = currentLoadedInterAdFloor != AdFloor::NOT_READY;
  if (indexTypeShow == 0) return mediated;
  // Type 1 also accepts a loaded first native ad, because Show2Native can run without a mediated
  // one.
  if (indexTypeShow == 1) {
    if (mediated) return true;
    NativeInterstitial* native = nativeInterIngame1.Get();
    return native && native->IsNativeFullLoaded();
  }
  return false;
}

// Goes by the device's language setting, not its location: a phone set to English counts as
// outside Vietnam wherever it is.
bool ManagerAds::IsNotVietnam() const { return AdServices().device->SystemLanguage() != "Vietnamese"; }

void ManagerAds::ShowInterstitial(std::function<void()> callback) {
  if (IsMarketingBuild()) {
    if (callback) callback();
    return;
  }
  // Deliberately ended once: a native ad's failure handler stays installed after its sequence,
  // and a later load failure would otherwise end it again (banner, callback, a new gate).
  auto ended = std::make_shared<bool>(false);
  engine::Ref<ManagerAds> self(this);
  // Copies of this function share one flag through the pointer, so whichever copy runs first ends
  // the sequence for them all. If the manager is gone by then, the caller's callback does not run.
  std::function<void()> end = [self, callback, ended] {
    if (*ended) return;
    *ended = true;
    if (ManagerAds* m = self.Get()) m->OnShowInterDone(callback);
  };
  // The counter drops only when a mediated ad is really shown. Starting from 2, the first two
  // shown interstitials come alone and the third sequence reaches the native mix below. Calls that
  // find no ad or a closed gate use up nothing.
  if (!IsNotVietnam() || indexShowNative > 0) {
    ShowMediatedInterstitial(end);
    return;
  }
  // A missing first native counts as not loaded.
  NativeInterstitial* native1 = nativeInterIngame1.Get();
  if (indexTypeShow != 0 && native1 && native1->IsNativeFullLoaded()) {
    if (indexTypeShow == 1) {
      Show2Native(nativeInterIngame1, nativeInterIngame2, end);
    } else {
      ShowMediatedInterstitial(end);
    }
    return;
  }
  // Reached with type 0, or when the first native ad is missing or not loaded. The cover goes up
  // before the mediated ad and comes down in the continuation; ShowOneNative raises it again if it
  // has an ad to show.
  SetCanvasChe(true);
  ShowMediatedInterstitial([self, end] {
    ManagerAds* m = self.Get();
    if (!m) return end();
    m->SetCanvasChe(false);
    m->ShowOneNative(end);
  });
}

void ManagerAds::ShowMediatedInterstitial(std::function<void()> continuation) {
  // The continuation runs in each of the three cases: at once when no ad is loaded or the gate is
  // closed, otherwise when the ad is hidden or fails to display. A caller can therefore rely on it
  // to carry the sequence on.
  if (currentLoadedInterAdFloor == AdFloor::NOT_READY) {
    ShowBanner();
    continuation();
    RestartWaterfall(Format::Interstitial);
    return;
  }
  if (!canShowInter) {
    ShowBanner();
    continuation();
    return;
  }
  // Closed at the moment of showing, so no further mediated interstitial can start while this one
  // is up. The wait that opens it again starts in OnShowInterDone.
  canShowInter = false;
  --indexShowNative;
  OnInterstitialClosed = std::move(continuation);
  // Taken as a copy before the rung is reset below; afterwards UnitOf would return the empty name.
  // The reset marks the ad as spent, so it cannot be shown twice.
  const std::string unit = UnitOf(Format::Interstitial, currentLoadedInterAdFloor);
  currentLoadedInterAdFloor = AdFloor::NOT_READY;
  HoldFullScreenPause(true);
  AdServices().mediation->ShowInterstitial(unit);
  HideBanner();
  if (FirebaseLog* log = FirebaseLog::Instance()) log->LogEvent(AnalyticsEvent::SHOW_INTER);
}

void ManagerAds::Show2Native(engine::Ref<NativeInterstitial> inter1, engine::Ref<NativeInterstitial> inter2,
                             std::function<void()> callback) {
  NativeInterstitial* first = inter1.Get();
  // If the first ad cannot be shown the sequence ends here, without trying the second and without
  // touching banner or cover.
  if (!(showNative && first && first->IsNativeFullLoaded() && IsNotVietnam())) {
    callback();
    return;
  }
  HideBanner();
  SetCanvasChe(true);
  engine::Ref<ManagerAds> self(this);
  // Every way out of the sequence goes through this, which lowers the cover before the callback
  // runs. The callback still runs when the manager is gone.
  auto finish = [self, callback] {
    if (ManagerAds* m = self.Get()) m->SetCanvasChe(false);
    callback();
  };
  first->OnInterCloseEvent = [inter2, finish] {
    NativeInterstitial* second = inter2.Get();
    // Checked when the first ad closes, not at the start, so a second ad that loads in the
    // meantime is still used.
    if (second && second->IsNativeFullLoaded()) {
      second->OnInterCloseEvent = finish;
      // Without this the cover would stay up when the second ad fails to show.
      second->OnInterLoadedFailEvent = finish;
      second->ShowNativeFull();
    } else {
      finish();
    }
  };
  // A failure of the first ad ends the whole sequence; the second is shown only after the first
  // has closed.
  first->OnInterLoadedFailEvent = finish;
  first->ShowNativeFull();
}

void ManagerAds::ShowOneNative(std::function<void()> callback) {
  NativeInterstitial* native = nativeInterIngame1.Get();
  if (!(showNative && native && native->IsNativeFullLoaded())) {
    callback();
    return;
  }
  SetCanvasChe(true);
  engine::Ref<ManagerAds> self(this);
  auto finish = [self, callback] {
    if (ManagerAds* m = self.Get()) m->SetCanvasChe(false);
    callback();
  };
  // Both handlers are set before the ad is shown and replace those of an earlier sequence, whose
  // callback must not run again.
  native->OnInterCloseEvent = finish;
  native->OnInterLoadedFailEvent = finish;
  native->ShowNativeFull();
}

void ManagerAds::OnShowInterDone(const std::function<void()>& callback) {
  ShowBanner();
  if (callback) callback();
  // Comes after the callback and for every sequence, also one in which no ad appeared, so the gate
  // is closed for timeShowAds seconds from here.
  StartCanShowInter();
}

void ManagerAds::StartCanShowInter() { corCanShowInter = StartRoutine(IECanShowInter()); }

// Leaves canShowInter as it is: a gate closed by the stopped wait stays closed until another wait
// ends.
void ManagerAds::StopCanShowInter() { StopRoutine(corCanShowInter); }

engine::Routine ManagerAds::IECanShowInter() {
  // Every sequence starts its own wait; each one opens the gate when its wait ends.
  canShowInter = false;
  // The length is read when the wait begins, so a remote value that arrives during it applies from
  // the next wait on.
  co_await engine::Seconds{static_cast<double>(timeShowAds)};
  canShowInter = true;
}

void ManagerAds::SetCanvasChe(bool active) {
  if (engine::GameObject* cover = canvasChe.Get()) cover->SetActive(active);
}

void ManagerAds::SetControlParram() {
  // Pushes the manager's current values to whichever native ads exist. Changing the fields alone
  // does not reach them, so this must be called after each change.
  for (NativeInterstitial* native : {nativeInterIngame1.Get(), nativeInterIngame2.Get()})
    if (native) native->SetControlParram(v1, v2, v3, ctaPos, setCloseButtonSize);
}

}  // namespace game
