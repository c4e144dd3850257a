/*
 * Creates the medium rectangle ad view, places it and shows or hides it on request. Load builds a
 * new view with its handlers and then asks it for an ad; a successful answer comes back through
 * OnLoaded, which decides whether the ad may stay visible. ShowMrec shifts the view to the left
 * edge before its first showing. Screen sizes arrive in pixels while the view is placed in dp, so
 * positions pass through the conversion helpers.
 */
#include "game/services/banner_mrec.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/services.hpp"
#include "game/core/object_names.hpp"
#include "game/services/ad_revenue.hpp"

namespace game {

LW_REGISTER_COMPONENT(BannerMrec);

namespace {
const engine::platform::Services& BannerServices() { return engine::platform::GetServices(); }
}  // namespace

void BannerMrec::Awake() {
  if (BannerServices().ids) _adUnitId = BannerServices().ids->mediumRectangle;
}

float BannerMrec::Dpi() const { return BannerServices().device->Dpi(); }
// At 160 dpi one dp is one pixel; at 320 dpi 250 dp become 500 px.
float BannerMrec::dpToPx(float dp) const { return Dpi() * dp / 160.f; }
float BannerMrec::ConvertPixelsToDP(float pixels) const { return pixels / (Dpi() / 160.f); }

int BannerMrec::CentredY() const {
  const int h = BannerServices().device->ScreenHeight();
  // Half the screen less half the ad, computed in pixels and converted last. At 320 dpi and 1920
  // px: 960 - 250 = 710 px, so 355 dp.
  return static_cast<int>(ConvertPixelsToDP(static_cast<float>(h / 2) - dpToPx(250) * 0.5f));
}

void BannerMrec::Load() {
  CreateBannerView();
  engine::Log().info("Loading banner Mrec.");
  _bannerView->Load({});
}

void BannerMrec::CreateBannerView() {
  engine::Log().info("Creating banner view");
  // The old view is only hidden: the service keeps it.
  if (_bannerView) _bannerView->Hide();
  const int w = BannerServices().device->ScreenWidth();
  yPosition = CentredY();
  xPosition = static_cast<int>(ConvertPixelsToDP(static_cast<float>(w / 2) - dpToPx(300) * 0.5f));
  engine::Log().info("X Position: {}, Y Position: {}", xPosition, yPosition);
  _bannerView = BannerServices().mobileAds->CreateBannerView(_adUnitId, engine::platform::kMediumRectangle,
                                                             {false, xPosition, yPosition});
  // The view can outlive this component, so the handler looks the component up again at each call
  // and does nothing once it is gone.
  engine::Ref<BannerMrec> self(this);
  _bannerView->onLoaded = [self] {
    if (BannerMrec* m = self.Get()) m->OnLoaded();
  };
  _bannerView->onLoadFailed = [](const std::string& error) {
    engine::Log().error("Banner view failed to load an ad with error : {}", error);
  };
  _bannerView->onPaid = [](const engine::platform::AdValue& v) {
    engine::Log().info("Banner view paid {} {}.", v.valueMicros, v.currencyCode);
    ReportMobileAdsRevenue(&v, MobileAdsFormat::MediumRectangle);
  };
  _bannerView->onImpression = [] { engine::Log().info("Banner view recorded an impression."); };
  _bannerView->onClicked = [] { engine::Log().info("Banner view was clicked."); };
  _bannerView->onFullScreenOpened = [] { engine::Log().info("Banner view full screen content opened."); };
  _bannerView->onFullScreenClosed = [] { engine::Log().info("Banner view full screen content closed."); };
}

void BannerMrec::OnLoaded() {
  // The first rectangle shows itself on the loading screen; arriving first during play it waits
  // for a popup to ask for it.
  const engine::Scene* scene = gameObject().world().activeScene();
  // The flag is tested before it is set below, so only the first ad to arrive can be hidden here;
  // later loads leave the view's visibility alone.
  if (scene && scene->name() == SceneName::Game && !isFirstTimeLoaded && _bannerView) _bannerView->Hide();
  isFirstTimeLoaded = true;
  engine::Log().info("Banner view loaded an ad with response : {}", _bannerView ? _bannerView->ResponseDescription() : "");
  engine::Log().info("Banner Position: x={}, y={}", xPosition, yPosition);
}

void BannerMrec::ShowMrec() {
  if (!isLeftPos) SetLeftPosition();
  if (_bannerView) _bannerView->Show();
}

void BannerMrec::HideMrec() {
  engine::Log().info("Hide Mrec");
  if (_bannerView) _bannerView->Hide();
}

void BannerMrec::SetLeftPosition() {
  // Without a view the flag stays false, so the move is still made by a later ShowMrec.
  if (isLeftPos || !_bannerView) return;
  isLeftPos = true;
  yPosition = CentredY();
  // A fixed 75 px from the edge, turned into dp: at 320 dpi 75 / 2 = 37.5, cut to 37.
  xPosition = static_cast<int>(75.f / (Dpi() / 160.f));
  _bannerView->SetPosition(xPosition, yPosition);
}

bool BannerMrec::IsBannerAdLoaded() const { return _bannerView && _bannerView->HasResponse(); }

}  // namespace game
