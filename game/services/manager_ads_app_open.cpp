// The ad manager's mobile-ads formats: the app-open ad, the bottom banner and the door to the
// medium rectangle.
#include "engine/core/log.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

namespace {
const engine::platform::Services& AppOpenServices() { return engine::platform::GetServices(); }
}  // namespace

// Sets one of the conditions that StartAdRequests waits for. EndConsentStep calls StartAdRequests
// too, so the formats start whichever of the two happens last.
void ManagerAds::OnMobileAdsInitialized() {
  engine::Ref<ManagerAds> self(this);
  // A second call must not subscribe again, or one return to the foreground would run
  // ShowAppOpenAd twice.
  if (!appStateSubscription_)
    appStateSubscription_ = AppOpenServices().device->SubscribeAppState([self](engine::platform::AppState state) {
      if (ManagerAds* m = self.Get()) m->OnAppStateChanged(state);
    });
  // The formats load once the consent step has ended.
  mobileAdsReady_ = true;
  StartAdRequests();
}

// ---------------------------------------------------------------------------------------------
// App-open ad

void ManagerAds::LoadAppOpenAd() {
  if (!adsAllowed_ || !mobileAdsReady_) return;
  // The old ad is released before the request, so until a new one arrives IsAdAvailable answers
  // false and ShowAppOpenAd goes straight to OpenAdCallBack.
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  engine::Ref<ManagerAds> self(this);
  AppOpenServices().mobileAds->LoadAppOpenAd(
      _adUnitId, {}, [self](std::shared_ptr<engine::platform::AppOpenAd> ad, const std::string& error) {
        if (ManagerAds* m = self.Get()) m->OnAppOpenLoaded(std::move(ad), error);
      });
}

void ManagerAds::OnAppOpenLoaded(std::shared_ptr<engine::platform::AppOpenAd> ad, const std::string& error) {
  if (!ad || !error.empty()) {
    // No retry: the format stays empty for the rest of the run.
    engine::Log().error("app open ad failed to load an ad with error : {}", error);
    return;
  }
  engine::Log().info("App open ad loaded with response : {}", ad->ResponseDescription());
  appOpenAd = ad;
  engine::Ref<ManagerAds> self(this);
  ad->onPaid = [](const engine::platform::AdValue& v) {
    engine::Log().info("App open ad paid {} {}.", v.valueMicros, v.currencyCode);
    ReportMobileAdsRevenue(&v, MobileAdsFormat::AppOpen);
  };
  ad->onImpression = [] { engine::Log().info("App open ad recorded an impression."); };
  ad->onClicked = [] { engine::Log().info("App open ad was clicked."); };
  ad->onFullScreenOpened = [] { engine::Log().info("App open ad full screen content opened."); };
  // This handler may run after the manager is gone, so it holds a Ref and checks Get() before use.
  ad->onFullScreenClosed = [self] {
    ManagerAds* m = self.Get();
    if (!m) return;
    // The waiting callback and the banner come first; LoadAppOpenAd then destroys the ad just
    // closed and asks for the next.
    m->OpenAdCallBack();
    engine::Log().info("App open ad full screen content closed.");
    m->LoadAppOpenAd();
  };
  ad->onFullScreenFailed = [self](const std::string& failure) {
    ManagerAds* m = self.Get();
    if (!m) return;
    if (auto fn = std::exchange(m->onShowOpenAds, nullptr)) fn();
    engine::Log().error("App open ad failed to open full screen content with error : {}", failure);
    // Limits reloading when shows keep failing: from a counter of 0, eleven failures load again
    // and raise it to 11, and the twelfth does not.
    if (m->countLoadOpenAds <= 10) {
      ++m->countLoadOpenAds;
      m->LoadAppOpenAd();
    }
  };
}

bool ManagerAds::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd(); }

// With no ad ready, or in a marketing build, OpenAdCallBack runs at once, so code waiting on
// onShowOpenAds still goes on. When an ad is shown, that call comes from its closed handler
// instead.
void ManagerAds::ShowAppOpenAd() {
  HideBanner();
  if (!IsMarketingBuild() && IsAdAvailable()) {
    appOpenAd->Show();
  } else {
    OpenAdCallBack();
  }
}

// std::exchange empties the member before the call, so a callback runs at most once and may set a
// new onShowOpenAds that is not wiped afterwards.
void ManagerAds::OpenAdCallBack() {
  if (auto fn = std::exchange(onShowOpenAds, nullptr)) fn();
  ShowBanner();
}

void ManagerAds::OnAppStateChanged(engine::platform::AppState state) {
  engine::Log().info("App State changed to : {}", engine::platform::AppStateName(state));
  if (state == engine::platform::AppState::Foreground) ShowAppOpenAd();
}

// ---------------------------------------------------------------------------------------------
// Bottom banner and medium rectangle

void ManagerAds::CreateBottomBanner() {
  const int width = AppOpenServices().mobileAds->DeviceSafeWidthDp();
  const int height = 50;
  bannerView = AppOpenServices().mobileAds->CreateBannerView(_bannerAdUnitId, {width, height}, {true, 0, 0});
  // The view stores this handler, so capturing a shared_ptr to the view would form a cycle and
  // keep it alive for good.
  bannerView->onLoaded = [view = std::weak_ptr<engine::platform::BannerView>(bannerView)] {
    if (auto v = view.lock()) engine::Log().info("Banner view loaded an ad with response : {}", v->ResponseDescription());
  };
  bannerView->onLoadFailed = [](const std::string& error) {
    engine::Log().error("Banner view failed to load an ad with error : {}", error);
  };
  bannerView->onPaid = [](const engine::platform::AdValue& v) {
    engine::Log().info("Banner view paid {} {}.", v.valueMicros, v.currencyCode);
    ReportMobileAdsRevenue(&v, MobileAdsFormat::Banner);
  };
  bannerView->onImpression = [] { engine::Log().info("Banner view recorded an impression."); };
  bannerView->onClicked = [] { engine::Log().info("Banner view was clicked."); };
  bannerView->onFullScreenOpened = [] { engine::Log().info("Banner view full screen content opened."); };
  bannerView->onFullScreenClosed = [] { engine::Log().info("Banner view full screen content closed."); };
  engine::platform::AdRequest request;
  // The extras are strings. With a safe width of 360 they read min_w 300, max_w 360, and 50 for
  // both heights.
  request.extras = {{"min_w", "300"}, {"min_h", "50"}, {"max_w", std::to_string(width)}, {"max_h", std::to_string(height)}};
  // Loading comes after the handlers are set, so an early answer finds them in place.
  bannerView->Load(request);
}

void ManagerAds::ShowBanner() {
  if (IsMarketingBuild()) return;
  ShowBannerUnchecked();
}

// Leaves out the marketing-build check that ShowBanner makes; before CreateBottomBanner has run it
// does nothing.
void ManagerAds::ShowBannerUnchecked() {
  if (bannerView) bannerView->Show();
}

void ManagerAds::HideBanner() {
  engine::Log().info("Hide banner");
  if (bannerView) bannerView->Hide();
}

// The bottom banner makes way for the rectangle. HideMrec does not bring it back, so the caller
// must call ShowBanner.
void ManagerAds::ShowMrec() {
  if (IsMarketingBuild()) return;
  HideBanner();
  if (BannerMrec* mrec = bannerMRec.Get()) mrec->ShowMrec();
}

void ManagerAds::HideMrec() {
  if (BannerMrec* mrec = bannerMRec.Get()) mrec->HideMrec();
}

}  // namespace game
