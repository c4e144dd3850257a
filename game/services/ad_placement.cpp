/*
 * Connects world objects to the billboard ad service. A placement registers under its object's
 * name, and the service's callbacks return through it to the subscriber lists, where the event
 * handler adds its log lines. When an ad is activated, the placement puts a generated poster on
 * its renderer. The manager waits for the consent step, subscribes, starts the service, hands it
 * the main camera again after a scene change, and ends it on destruction.
 */
#include "game/services/ad_placement.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/services/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/services/ad_revenue.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

LW_REGISTER_COMPONENT(AdPlacement);
LW_REGISTER_COMPONENT(AdPlacementEventHandler);
LW_REGISTER_COMPONENT(AdvertyManager);

namespace {

using engine::platform::BillboardAds;

// Can be null. Start and IEStart test for that; the other callers run only after such a test or
// while a subscription exists.
BillboardAds* Billboards() { return engine::platform::GetServices().billboards; }

// The simulated ad creative: a framed poster with a banana-yellow band and bold stripes.
std::shared_ptr<engine::render::Texture> AdTexture() {
  // Weak, so the cache does not keep the texture alive: placements share one copy while something
  // holds it, and after that the next call builds it again.
  static std::weak_ptr<engine::render::Texture> cached;
  if (auto t = cached.lock()) return t;
  constexpr int w = 128, h = 64;
  std::vector<uint8_t> rgba(w * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(y * w + x) * 4];
      const bool frame = x < 4 || x >= w - 4 || y < 4 || y >= h - 4;
      // With h = 64 this is y > 23 and y < 41, so the band covers rows 24 to 40.
      const bool band = y > h / 2 - 9 && y < h / 2 + 9;
      // Diagonal stripes, 8 pixels wide along a row: x + y from 0 to 7 is red, 8 to 15 blue, 16 to
      // 23 red again.
      const bool stripe = ((x + y) / 8) % 2 == 0;
      if (frame) {
        p[0] = 250, p[1] = 250, p[2] = 250;
      } else if (band) {
        p[0] = 255, p[1] = 214, p[2] = 10;
      } else if (stripe) {
        p[0] = 220, p[1] = 40, p[2] = 60;
      } else {
        p[0] = 30, p[1] = 90, p[2] = 200;
      }
      p[3] = 255;
    }
  auto t = engine::render::Texture::FromPixels("billboard_ad", w, h, std::move(rgba));
  t->repeat = false;
  cached = t;
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Placement

void AdPlacement::Start() {
  BillboardAds* billboards = Billboards();
  if (!billboards) return;
  // The callbacks hold a Ref instead of a bare pointer, so one that arrives after the placement is
  // destroyed finds null and does nothing.
  engine::Ref<AdPlacement> self(this);
  engine::platform::PlacementListener listener;
  listener.onRegistered = [self](const std::string&) {
    if (AdPlacement* p = self.Get()) p->Raise(p->onRegistered);
  };
  listener.onRegisterFailed = [self](const std::string&) {
    if (AdPlacement* p = self.Get()) p->Raise(p->onRegisterFailed);
  };
  listener.onActivated = [self](const std::string&) {
    if (AdPlacement* p = self.Get()) {
      // Done before the event is raised, so onActivated subscribers already see showsAd() as true.
      p->ShowAd();
      p->Raise(p->onActivated);
    }
  };
  billboards->RegisterPlacement(gameObject().name(), std::move(listener));
}

void AdPlacement::Raise(std::vector<std::function<void(AdPlacement&)>>& listeners) {
  // The loop runs over a copy, so a subscriber may add or remove listeners without invalidating
  // it; such changes count from the next event.
  const auto copy = listeners;
  for (const auto& l : copy)
    if (l) l(*this);
}

void AdPlacement::ShowAd() {
  // Set even when there is no renderer or material to draw on: it tells that an ad arrived, not
  // that it can be seen.
  showsAd_ = true;
  auto* renderer = gameObject().GetComponent<engine::render::MeshRenderer>();
  if (!renderer) return;
  if (engine::render::Material* material = renderer->material()) material->SetTexture("_MainTex", AdTexture());
}

// ---------------------------------------------------------------------------------------------
// Registration log

AdPlacement* AdPlacementEventHandler::targetPlacement() {
  // Only a found placement is remembered; after a failed lookup the next call searches again.
  if (!_targetPlacement) _targetPlacement = gameObject().GetComponent<AdPlacement>();
  return _targetPlacement;
}

void AdPlacementEventHandler::Start() {
  AdPlacement* placement = targetPlacement();
  if (!placement) {
    engine::Log().warn("AdPlacementEventHandler {}: no placement on this object", gameObject().name());
    return;
  }
  // These lambdas capture nothing, so they stay valid in the placement's lists even if this
  // handler is destroyed first.
  placement->onRegistered.push_back(
      [](AdPlacement& p) { engine::Log().warn("Ad placement {} registration success.", p.gameObject().name()); });
  placement->onRegisterFailed.push_back(
      [](AdPlacement& p) { engine::Log().warn("Ad placement {} registration failure.", p.gameObject().name()); });
  placement->onActivated.push_back(
      [](AdPlacement& p) { engine::Log().info("Ad placement {} received an ad.", p.gameObject().name()); });
}

// ---------------------------------------------------------------------------------------------
// Separate billboard manager

void AdvertyManager::Start() { StartRoutine(IEStart()); }

engine::Routine AdvertyManager::IEStart() {
  // The service starts with the consent step's answer, never before it.
  co_await engine::Until{[] { return !ManagerAds::ins || ManagerAds::ins->consentStepEnded(); }};
  // Leaving here or at the next check keeps subscription_ at 0, which also keeps Update and
  // OnDestroy from touching the service.
  if (!ManagerAds::AdRequestsAllowed()) co_return;
  BillboardAds* billboards = Billboards();
  if (!billboards) co_return;
  HandMainCamera();
  engine::platform::BillboardListener listener;
  listener.onBrowserOpened = [] { engine::Log().info("On browser opened"); };
  listener.onBrowserClosed = [] { engine::Log().info("On browser closed"); };
  listener.onPreviewOpened = [](float x, float y, float width, float height) {
    engine::Log().info("Preview Opened. Position: {}, {}; Size: {}, {}", x, y, width, height);
  };
  listener.onPreviewClosed = [] { engine::Log().info("Preview Closed"); };
  listener.onAdReady = [](double price, int width, int height) {
    // Once per ad: the ad manager reports the ads of the service it started.
    if (ManagerAds::ins && ManagerAds::ins->billboardsStarted()) return;
    ReportBillboardRevenue(price, width, height);
  };
  listener.onAdViewed = [](int) {};
  // Subscribed before Initialize, so events raised while the service starts already reach the
  // listener.
  subscription_ = billboards->Subscribe(std::move(listener));
  billboards->SetUserConsent(ManagerAds::ins && ManagerAds::ins->hasConsent());
  billboards->Initialize();
  engine::Log().info("{}: Initialized: {}", BillboardAds::kServiceName, billboards->IsInitialized() ? "True" : "False");
}

void AdvertyManager::HandMainCamera() {
  // Remembered so that Update hands over the camera once per scene change and not on each frame.
  // Without a main camera the service gets an empty name.
  cameraScene_ = gameObject().world().activeScene();
  engine::render::Camera* camera = engine::render::Camera::main();
  Billboards()->SetMainCamera(camera ? camera->gameObject().name() : std::string());
}

void AdvertyManager::Update() {
  if (subscription_ && gameObject().world().activeScene() != cameraScene_) HandMainCamera();
}

void AdvertyManager::OnDestroy() {
  // At shutdown the services may be gone before this object, so that is checked before
  // Billboards() asks for them.
  if (!subscription_ || !engine::platform::ServicesInstalled()) return;
  // Unsubscribed before Terminate, so the listener hears nothing from the service's own ending.
  Billboards()->Unsubscribe(subscription_);
  subscription_ = 0;
  Billboards()->Terminate();
  engine::Log().info("{}: Terminated", BillboardAds::kServiceName);
}

}  // namespace game
