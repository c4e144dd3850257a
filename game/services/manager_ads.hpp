#pragma once
// The game's only door to advertising: rewarded and interstitial ads over two three-rung
// mediation waterfalls, the interstitial mix with the native full-screen ads and its gate, the
// app-open ad, the bottom banner and the medium rectangle.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/services/services.hpp"
#include "game/services/ad_floor.hpp"
#include "game/services/banner_mrec.hpp"
#include "game/services/native_interstitial.hpp"

namespace game {

class ManagerAds : public engine::Component {
  LW_COMPONENT(ManagerAds, engine::Component)

 public:
  // The single instance; the first manager to wake keeps it and survives scene loads.
  static inline ManagerAds* ins = nullptr;

  // A marketing build (the build settings' isMKTBuild): no ads shown, rewards granted at once.
  // Missing build settings count as a normal build.
  static bool IsMarketingBuild();

  // Mediated units, from the services settings. The high and medium rungs may be empty.
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId, highFloorInterstitialUnitAdId, mediumFloorInterstitialUnitAdId;
  std::string rewardedAdsAdUnitId, highFloorRewardUnitAdId, mediumFloorRewardUnitAdId;

  // Waterfall state per format.
  AdFloor currentLoadedInterAdFloor = AdFloor::NOT_READY;
  AdFloor currentLoadedRewardAdFloor = AdFloor::NOT_READY;
  AdFloor targetLoadingInterAdFloor = AdFloor::HIGH;
  AdFloor targetLoadingRewardAdFloor = AdFloor::HIGH;
  int retryAttemptInterstitialAd = 0;  // full passes through the rungs without a load
  int retryAttemptRewardedAds = 0;

  // One-shot callbacks.
  std::function<void()> OnInterstitialClosed;
  std::function<void(bool)> OnCompleteRewardMethod;

  // Mix and cadence; remote configuration overwrites them.
  int timeShowAds = 30;     // s of game time the gate stays closed after an interstitial sequence
  int indexTypeShow = 0;    // 0: mediated then one native; 1: two natives; other: mediated alone
  bool showNative = true;   // native full-screen ads may be shown
  int indexShowNative = 2;  // interstitials still shown as the mediated one alone
  bool v1 = false, v2 = false, v3 = false;  // native display parameters
  std::string ctaPos, setCloseButtonSize;   // native display parameters

  engine::Ref<NativeInterstitial> nativeInterIngame1;
  engine::Ref<NativeInterstitial> nativeInterIngame2;
  engine::Ref<BannerMrec> bannerMRec;
  engine::Ref<engine::Component> adsNotReady;  // the notice's animator; its trigger "ads" plays it
  engine::Ref<engine::GameObject> canvasChe;   // cover shown while a native sequence runs

  bool canShowInter = true;  // the interstitial gate
  engine::RoutineHandle corCanShowInter;

  // App-open ad and bottom banner.
  std::string _adUnitId;        // app-open unit, from the services settings
  std::string _bannerAdUnitId;  // bottom-banner unit, from the services settings
  std::shared_ptr<engine::platform::AppOpenAd> appOpenAd;
  int countLoadOpenAds = 0;     // reloads after a failed show; never reset
  std::function<void()> onShowOpenAds;
  std::shared_ptr<engine::platform::BannerView> bannerView;

  static void Describe(engine::Fields<ManagerAds>& f) {
    f("timeShowAds", &ManagerAds::timeShowAds)("indexTypeShow", &ManagerAds::indexTypeShow)(
        "showNative", &ManagerAds::showNative)("indexShowNative", &ManagerAds::indexShowNative)("v1", &ManagerAds::v1)(
        "v2", &ManagerAds::v2)("v3", &ManagerAds::v3)("ctaPos", &ManagerAds::ctaPos)(
        "setCloseButtonSize", &ManagerAds::setCloseButtonSize)("nativeInterIngame1", &ManagerAds::nativeInterIngame1)(
        "nativeInterIngame2", &ManagerAds::nativeInterIngame2)("bannerMRec", &ManagerAds::bannerMRec)(
        "adsNotReady", &ManagerAds::adsNotReady)("canvasChe", &ManagerAds::canvasChe)(
        "consentUpdateTimeout", &ManagerAds::consentUpdateTimeout)("consentFormTimeout",
                                                                   &ManagerAds::consentFormTimeout);
  }

  // s of real time the consent library has to answer an update, and the form to be dismissed;
  // past that the step ends as a failure.
  float consentUpdateTimeout = 10;
  float consentFormTimeout = 120;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Rewarded ads: `callback(true)` runs once when the reward is earned. With no ad loaded the
  // not-ready notice plays and the callback never runs.
  void ShowRewarded(std::function<void(bool)> callback);
  bool IsInterstitialReady();
  // Runs the interstitial sequence; `callback` (may be empty) runs once when it ends.
  void ShowInterstitial(std::function<void()> callback = {});
  void Show2Native(engine::Ref<NativeInterstitial> inter1, engine::Ref<NativeInterstitial> inter2,
                   std::function<void()> callback);
  void StartCanShowInter();
  void StopCanShowInter();
  bool IsNotVietnam() const;
  void SetControlParram();

  // App-open ad, bottom banner, medium rectangle.
  void ShowAppOpenAd();
  bool IsAdAvailable() const;
  void LoadAppOpenAd();
  void OpenAdCallBack();
  void ShowBanner();
  void ShowBannerUnchecked();
  void HideBanner();
  void ShowMrec();
  void HideMrec();

  // Ad services start-up (the mobile-ads service, then the mediation service).
  void InitializeAdServices();

  // The additional-consent string of the consent-management platform holds this service's
  // answer. Read afresh at each call; true without reading on a platform without the string.
  static bool isCMPConsent();
  static constexpr const char* kConsentKey = "IABTCF_AddtlConsent";
  static constexpr const char* kConsentVendor = "2878";

  // The consent step has ended; no ad is requested before. `adsAllowed`: ads may be requested
  // (with or without consent); `hasConsent`: the answer handed to the ad services.
  bool consentStepEnded() const { return consentStepEnded_; }
  // Whether an ad may be requested now: true with no ad manager in the world.
  static bool AdRequestsAllowed() { return !ins || ins->adsAllowed_; }
  bool adsAllowed() const { return adsAllowed_; }
  bool hasConsent() const { return hasConsent_; }
  // The billboard service was started by this manager, which reports its ads.
  bool billboardsStarted() const { return billboardSubscription_ != 0; }

  // A mediated interstitial or rewarded ad is on screen (from its show until it is hidden or
  // fails to display), or the consent form is up: either holds the game's pause, as the popups do.
  bool isShowingFullScreen() const { return showingFullScreen_ || consentFormUp_; }

 private:
  enum class Format { Interstitial, Rewarded };
  struct Waterfall {
    AdFloor& current;
    AdFloor& target;
    int& retry;
    engine::RoutineHandle& pendingFallback;
    bool& loadInFlight;
    std::string& inFlightUnit;
    const char* name;
  };
  Waterfall WaterfallOf(Format f);
  const std::string& UnitOf(Format f, AdFloor floor) const;
  void RestartWaterfall(Format f);
  void LoadWaterfall(Format f);
  void FallBack(Format f);
  void OnAdLoaded(Format f, const std::string& unit, const engine::platform::AdInfo& info);
  void OnAdLoadFailed(Format f, const std::string& unit, const std::string& error);
  void OnAdDisplayFailed(Format f, const std::string& unit, const std::string& error);
  void OnAdHidden(Format f, const std::string& unit);
  void OnRewardReceived();
  void HoldFullScreenPause(bool hold);
  void RunInterstitialClosed();
  engine::Routine IEFallBack(Format f, double delay);
  engine::Routine IECanShowInter();

  void InitializeMediation();
  void OnMediationInitialized();
  engine::platform::MediationListener MakeListener(Format f);
  void ShowMediatedInterstitial(std::function<void()> continuation);
  void ShowOneNative(std::function<void()> callback);
  void OnShowInterDone(const std::function<void()>& callback);
  void SetCanvasChe(bool active);
  void PlayNotReadyNotice();

  void RunConsentUpdate();
  void OnConsentUpdated(uint64_t step, std::optional<std::string> error);
  void OnConsentFormDismissed(uint64_t step, std::optional<std::string> error);
  void ConsentFailed(uint64_t step, const std::string& why);
  void EndConsentStep(bool hasConsent, bool adsAllowed);
  void SetConsentFormUp(bool up);
  engine::Routine IEConsentTimeout(uint64_t step, double seconds, const char* what);
  void StartAdRequests();
  void StartBillboards();
  void HandMainCamera();

  void OnMobileAdsInitialized();
  void OnAppOpenLoaded(std::shared_ptr<engine::platform::AppOpenAd> ad, const std::string& error);
  void CreateBottomBanner();
  void OnAppStateChanged(engine::platform::AppState state);

  bool isInstance_ = false;
  bool showingFullScreen_ = false;
  bool consentFormUp_ = false;
  bool consentStepEnded_ = false;
  bool adsAllowed_ = false;
  bool hasConsent_ = false;
  uint64_t consentStep_ = 0;  // bumped when a step ends, so late answers and time-outs find it gone
  engine::RoutineHandle consentTimeout_;
  bool mediationReady_ = false;
  bool mobileAdsReady_ = false;
  bool adRequestsStarted_ = false;
  bool mobileAdsRequested_ = false;
  int billboardSubscription_ = 0;
  const engine::Scene* cameraScene_ = nullptr;
  int appStateSubscription_ = 0;
  engine::RoutineHandle pendingInterFallback_;
  engine::RoutineHandle pendingRewardFallback_;
  bool interLoadInFlight_ = false;
  bool rewardLoadInFlight_ = false;
  std::string interInFlightUnit_;
  std::string rewardInFlightUnit_;
};

}  // namespace game
