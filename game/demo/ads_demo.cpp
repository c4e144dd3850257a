#include "game/demo/ads_demo.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "game/services/firebase_log.hpp"
#include "game/services/manager_ads.hpp"
#include "game/services/native_banner.hpp"

namespace game {

LW_REGISTER_COMPONENT(AdsDemo);

void AdsDemo::Start() { StartRoutine(IEDemo()); }

// Real-time waits: a native full-screen ad stops game time while it is up. Each full-screen step
// waits for its callback, so one ad never asks to show over another.
engine::Routine AdsDemo::IEDemo() {
  using engine::RealSeconds;
  auto ads = [] { return ManagerAds::ins; };
  engine::Ref<AdsDemo> self(this);
  // The consent form comes first; the ads are asked for once it has gone.
  co_await engine::Until{[&] { return !ads() || ads()->consentStepEnded(); }};
  co_await RealSeconds{2.5};
  if (ManagerAds* m = ads()) {
    // The loading screen's hand-over.
    m->HideMrec();
    if (BannerMrec* mrec = m->bannerMRec.Get()) mrec->SetLeftPosition();
    m->onShowOpenAds = [self] {
      if (AdsDemo* d = self.Get()) ++d->appOpenDone;
      engine::Log().info("AdsDemo: the app-open ad reported back");
    };
    m->ShowAppOpenAd();
  }
  co_await engine::Until{[this] { return appOpenDone > 0; }};
  co_await RealSeconds{1};
  if (ManagerAds* m = ads()) m->ShowBanner();
  // The native banner shows at the top once the library has one.
  if (NativeBanner* banner = gameObject().world().FindObjectOfType<NativeBanner>()) banner->ShowNativeBanner();
  co_await RealSeconds{3};
  if (ManagerAds* m = ads()) m->ShowMrec();
  co_await RealSeconds{5};
  if (ManagerAds* m = ads()) {
    m->HideMrec();
    m->ShowBanner();
  }
  // The first interstitial is the mediated one alone, the second takes the native mix.
  for (int round = 1; round <= 2; ++round) {
    co_await RealSeconds{2};
    if (ManagerAds* m = ads()) {
      m->ShowInterstitial([self] {
        if (AdsDemo* d = self.Get()) ++d->interstitialsEnded;
        engine::Log().info("AdsDemo: interstitial sequence ended");
      });
    }
    co_await engine::Until{[this, round] { return interstitialsEnded >= round; }};
    co_await RealSeconds{1.5};
    auto answered = std::make_shared<bool>(false);
    if (ManagerAds* m = ads()) {
      m->ShowRewarded([self, answered](bool earned) {
        *answered = true;
        if (AdsDemo* d = self.Get(); d && earned) ++d->rewardsEarned;
        engine::Log().info("AdsDemo: reward earned");
      });
    }
    // A rewarded request may never call back; give it the length of an ad.
    const double asked = gameObject().world().time().unscaledTime;
    // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
    auto answeredOrTimedOut = [this, answered, asked] {
      return *answered || gameObject().world().time().unscaledTime - asked > 10;
    };
    co_await engine::Until{answeredOrTimedOut};
    co_await RealSeconds{1};
  }
  // Straight after a rewarded ad closes nothing is loaded yet: the not-ready path.
  if (ManagerAds* m = ads()) m->ShowRewarded([](bool) { engine::Log().info("AdsDemo: reward earned"); });
}

void BuildAdsDemo(engine::World& world) {
  engine::Scene* scene = world.activeScene();
  if (!scene) {
    scene = world.CreateScene("AdsDemo");
    world.SetActiveScene(scene);
  }
  world.CreateGameObject("FirebaseLog", scene)->AddComponent<FirebaseLog>();
  engine::GameObject* cover = world.CreateGameObject("CanvasChe", scene);
  cover->SetActive(false);
  auto* native1 = world.CreateGameObject("NativeInterIngame1", scene)->AddComponent<NativeInterstitial>();
  auto* native2 = world.CreateGameObject("NativeInterIngame2", scene)->AddComponent<NativeInterstitial>();
  engine::GameObject* managerObject = world.CreateGameObject("ManagerAds", scene);
  auto* mrec = world.CreateGameObject("BannerMrec", &managerObject->transform())->AddComponent<BannerMrec>();
  auto* manager = managerObject->AddComponent<ManagerAds>();
  manager->timeShowAds = 3;  // s of game time: the rounds leave 4.5 s of it, the ads in between pause it
  manager->indexShowNative = 1;
  manager->nativeInterIngame1 = native1;
  manager->nativeInterIngame2 = native2;
  manager->bannerMRec = mrec;
  manager->canvasChe = cover;
  world.CreateGameObject("NativeBanner", scene)->AddComponent<NativeBanner>();
  world.CreateGameObject("AdsDemo", scene)->AddComponent<AdsDemo>();
}

}  // namespace game
