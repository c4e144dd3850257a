// The ad manager's consent step: the consent-management platform's answer is read, the consent
// library is asked when there is none, and no ad is requested until the step has ended. The
// billboard service starts then, with the answer found.
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/manager_ads.hpp"
#include "game/services/native_banner.hpp"
#include "game/services/player_prefs_native.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

namespace {
const engine::platform::Services& ConsentServices() { return engine::platform::GetServices(); }
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

// Looks for kConsentVendor as a plain substring of the stored string, without parsing its format.
// Each phone platform keeps the string in a different store; other platforms count as consenting,
// so Start runs no consent update there.
bool ManagerAds::isCMPConsent() {
  std::string consent;
  switch (ConsentServices().device->Platform()) {
    case engine::platform::DevicePlatform::IPhone: consent = engine::store::Current().GetString(kConsentKey, ""); break;
    case engine::platform::DevicePlatform::Android: consent = PlayerPrefsNative::GetString(kConsentKey, ""); break;
    case engine::platform::DevicePlatform::Other: return true;
  }
  // The string itself stays out of the log.
  const bool given = consent.find(kConsentVendor) != std::string::npos;
  engine::Log().info("CMPString: {} characters, {}", consent.size(), given ? "consent given" : "no consent");
  return given;
}

void ManagerAds::Start() {
  // Copies of the component that are not the instance must not run a second consent step.
  if (!isInstance_) return;
  const bool consent = isCMPConsent();
  engine::Log().info("CMP: START :isCMPConsent: {}", TrueFalse(consent));
  // The ad services may come up while consent is still open; StartAdRequests holds their requests
  // back until the step has ended.
  if (!IsMarketingBuild()) InitializeAdServices();
  if (isCMPConsent()) {
    EndConsentStep(true, true);
  } else {
    RunConsentUpdate();
  }
}

void ManagerAds::RunConsentUpdate() {
  // The callbacks carry this number, and EndConsentStep raises consentStep_. If a timeout ends
  // step 4, the counter becomes 5, and a late answer still carrying 4 is dropped.
  const uint64_t step = consentStep_;
  engine::platform::ConsentInformation& info = ConsentServices().mobileAds->Consent();
  info.Reset();
  engine::Ref<ManagerAds> self(this);
  // The timer starts before the request, so an answer that arrives inside Update already finds a
  // timer to stop.
  consentTimeout_ = StartRoutine(IEConsentTimeout(step, consentUpdateTimeout, "update"));
  info.Update(false, [self, step](std::optional<std::string> error) {
    if (ManagerAds* m = self.Get()) m->OnConsentUpdated(step, std::move(error));
  });
}

void ManagerAds::OnConsentUpdated(uint64_t step, std::optional<std::string> error) {
  if (step != consentStep_ || consentStepEnded_) return;
  // The update timer must stop before its handle is overwritten by the form timer; otherwise it
  // would run on and could end the step while the form is open.
  StopRoutine(consentTimeout_);
  if (error) return ConsentFailed(step, "consent update failed: " + *error);
  SetConsentFormUp(true);
  consentTimeout_ = StartRoutine(IEConsentTimeout(step, consentFormTimeout, "form"));
  engine::Ref<ManagerAds> self(this);
  ConsentServices().mobileAds->Consent().LoadAndShowConsentFormIfRequired(
      [self, step](std::optional<std::string> formError) {
        if (ManagerAds* m = self.Get()) m->OnConsentFormDismissed(step, std::move(formError));
      });
}

// An empty error means success. The consent string is read again here because the form may have
// changed it, and ads can go ahead without consent when the library allows requests but the vendor
// is not found.
void ManagerAds::OnConsentFormDismissed(uint64_t step, std::optional<std::string> error) {
  if (step != consentStep_ || consentStepEnded_) return;
  StopRoutine(consentTimeout_);
  if (error) return ConsentFailed(step, "consent form failed: " + *error);
  if (!ConsentServices().mobileAds->Consent().CanRequestAds()) {
    engine::Log().info("CMP: the consent library allows no ad requests");
    EndConsentStep(false, false);
    return;
  }
  const bool consent = isCMPConsent();
  engine::Log().info("CMP: START 03 : {}", TrueFalse(consent));
  EndConsentStep(consent, true);
}

void ManagerAds::ConsentFailed(uint64_t step, const std::string& why) {
  // IEConsentTimeout calls this without checking the step itself, so the check is repeated here.
  if (step != consentStep_ || consentStepEnded_) return;
  // A failure is no consent: ads that need none, when the library allows them, else none.
  const bool allowed = ConsentServices().mobileAds->Consent().CanRequestAds();
  engine::Log().warn("CMP: {}; no consent, {}", why, allowed ? "ads without consent" : "no ads");
  EndConsentStep(false, allowed);
}

// Waits in real time, so the limit also runs while the form holds the game paused. The what
// pointer is used after the wait, so callers must pass text that lives that long, such as a
// literal.
engine::Routine ManagerAds::IEConsentTimeout(uint64_t step, double seconds, const char* what) {
  co_await engine::RealSeconds{seconds};
  // The routine drops its own handle first; otherwise EndConsentStep would call StopRoutine on the
  // routine that is running it.
  consentTimeout_ = {};
  ConsentFailed(
      step, std::string("consent ") + what + " timed out after " + std::to_string(static_cast<int>(seconds)) + " s");
}

// Acts on a change only, so EndConsentStep can pass false when no form was opened and leave the
// pause alone. The flag is set before isShowingFullScreen() is asked.
void ManagerAds::SetConsentFormUp(bool up) {
  if (consentFormUp_ == up) return;
  consentFormUp_ = up;
  UIManager::HoldPause(*this, isShowingFullScreen());
}

// The one exit of the consent step, for stored consent, a finished form, an error or a timeout.
// The answer is stored and passed to the mediation before StartBillboards and StartAdRequests,
// which depend on it.
void ManagerAds::EndConsentStep(bool hasConsent, bool allowed) {
  ++consentStep_;
  StopRoutine(consentTimeout_);
  consentTimeout_ = {};
  consentStepEnded_ = true;
  hasConsent_ = hasConsent;
  adsAllowed_ = allowed;
  SetConsentFormUp(false);
  ConsentServices().mediation->SetHasUserConsent(hasConsent);
  engine::Log().info("CMP: consent step ended: consent {}, ads {}", TrueFalse(hasConsent),
                     allowed ? "requested" : "not requested");
  StartBillboards();
  StartAdRequests();
}

// May be called repeatedly and in varying order. Each library has its own ready flag and its own
// started flag, so if mobile ads are ready first, they start alone and a later call starts the
// mediation formats once.
void ManagerAds::StartAdRequests() {
  if (!consentStepEnded_ || !adsAllowed_ || IsMarketingBuild()) return;
  if (mediationReady_ && !adRequestsStarted_) {
    adRequestsStarted_ = true;
    RestartWaterfall(Format::Interstitial);
    RestartWaterfall(Format::Rewarded);
  }
  if (mobileAdsReady_ && !mobileAdsRequested_) {
    mobileAdsRequested_ = true;
    LoadAppOpenAd();
    if (BannerMrec* mrec = bannerMRec.Get()) mrec->Load();
    CreateBottomBanner();
    // First shown when the game scene starts.
    HideBanner();
  }
  // Native components that asked too early are waiting for this call; LoadIfWaiting does nothing
  // for the others, so repeats cause no extra loads.
  for (NativeInterstitial* native : gameObject().world().FindObjectsOfType<NativeInterstitial>())
    native->LoadIfWaiting();
  for (NativeBanner* banner : gameObject().world().FindObjectsOfType<NativeBanner>()) banner->LoadIfWaiting();
  for (NativeCollap* collap : gameObject().world().FindObjectsOfType<NativeCollap>()) collap->LoadIfWaiting();
}

// ---------------------------------------------------------------------------------------------
// Billboards

void ManagerAds::StartBillboards() {
  engine::platform::BillboardAds* billboards = ConsentServices().billboards;
  // The subscription also marks the service as started, so a second call changes nothing.
  if (!billboards || billboardSubscription_ || !adsAllowed_) return;
  engine::platform::BillboardListener listener;
  listener.onAdReady = [](double price, int width, int height) {
    engine::Log().info("{}: Ad Ready: Price={} - size={}x{}", engine::platform::BillboardAds::kServiceName, price,
                       width, height);
    ReportBillboardRevenue(price, width, height);
  };
  listener.onAdViewed = [](int placementId) {
    engine::Log().info("{}: Ad Viewed: placementId={}", engine::platform::BillboardAds::kServiceName, placementId);
  };
  // Subscribing comes first because HandMainCamera returns early without a subscription. Camera
  // and consent are then handed over before Initialize.
  billboardSubscription_ = billboards->Subscribe(std::move(listener));
  HandMainCamera();
  billboards->SetUserConsent(hasConsent_);
  billboards->Initialize();
}

void ManagerAds::HandMainCamera() {
  engine::platform::BillboardAds* billboards = ConsentServices().billboards;
  if (!billboards || !billboardSubscription_) return;
  // The scene is noted even if it has no main camera, so Update hands over once per scene change
  // and not every frame. Without a camera the name is empty.
  cameraScene_ = gameObject().world().activeScene();
  engine::render::Camera* camera = engine::render::Camera::main();
  billboards->SetMainCamera(camera ? camera->gameObject().name() : std::string());
}

void ManagerAds::Update() {
  if (isInstance_ && billboardSubscription_ && gameObject().world().activeScene() != cameraScene_) HandMainCamera();
}

}  // namespace game
