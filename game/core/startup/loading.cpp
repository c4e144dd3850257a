#include "game/core/startup/loading.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/services/manager_ads.hpp"

namespace game {

LW_REGISTER_COMPONENT(Loading);

void Loading::Awake() { engine::data::ReadSceneAhead(kGameScene); }

void Loading::Start() {
  gameObject().world().time().targetFrameRate = kTargetFrameRate;
  StartRoutine(IELoading());
}

engine::Routine Loading::IELoading() {
  asyncOperation = engine::data::LoadSceneAsync(kGameScene);
  asyncOperation->allowSceneActivation = false;
  elapsed_ = 0.f;
  SetFill(0.f);
  // The bar runs on the fixed step rather than on the load's progress, so it takes the same
  // time on every device whether "Game" is ready long before or not.
  const engine::Time& time = gameObject().world().time();
  while (elapsed_ < loadTime) {
    co_await engine::NextFixedStep{};
    // A scene that cannot be built is known from the first frame on: say so rather than fill
    // the bar and wait for good.
    if (asyncOperation->isDone() && !asyncOperation->status().ok) {
      ShowLoadFault(asyncOperation->status());
      co_return;
    }
    elapsed_ += static_cast<float>(time.fixedDeltaTime);
    SetFill(elapsed_ / loadTime);
  }
  engine::Log().info("loading: bar full after {:.2f} s of game time", elapsed_);

  ManagerAds* ads = ManagerAds::ins;
  if (!ads) {
    // Without the ad manager nobody would ever answer; the game must not stay on this screen.
    engine::Log().warn("loading: no ad manager, starting \"{}\" without the app-open ad", kGameScene);
    CloseAds();
    co_return;
  }
  if (BannerMrec* mrec = ads->bannerMRec.Get()) {
    mrec->HideMrec();
    mrec->SetLeftPosition();
  }
  engine::Ref<Loading> self(this);
  ads->onShowOpenAds = [self] {
    if (Loading* loading = self.Get()) loading->CloseAds();
  };
  handedOver_ = true;
  engine::Log().info("loading: handing over to the app-open ad");
  ads->ShowAppOpenAd();
  StartRoutine(IETimeOut());
}

engine::Routine Loading::IETimeOut() {
  co_await engine::Seconds{kAdTimeOutSeconds};
  ManagerAds* ads = ManagerAds::ins;
  if (!ads || !ads->onShowOpenAds) co_return;
  engine::Log().info("loading: the app-open ad did not answer within {} s", kAdTimeOutSeconds);
  auto callback = std::exchange(ads->onShowOpenAds, nullptr);
  callback();
}

void Loading::CloseAds() {
  if (!asyncOperation) return;
  if (!asyncOperation->allowSceneActivation) engine::Log().info("loading: activating \"{}\"", kGameScene);
  asyncOperation->allowSceneActivation = true;
}

void Loading::ShowLoadFault(const engine::data::LoadStatus& fault) {
  const std::string why = fault.message;
  const std::string message = "The game cannot start: scene \"" + std::string(kGameScene) + "\" cannot be loaded";
  engine::Log().error("loading: {}: {}", message, why);
  engine::World& world = gameObject().world();
  world.ReportFatal(message + ": " + why);
  engine::ui::Image* fill = loadingFill.Get();
  engine::ui::Canvas* canvas = fill ? fill->gameObject().GetComponentInParent<engine::ui::Canvas>() : nullptr;
  if (!canvas) return;
  engine::GameObject* label = world.CreateGameObject("Load Fault", &canvas->gameObject().transform());
  label->SetLayer(canvas->gameObject().layer());
  auto* rect = label->AddComponent<engine::ui::RectTransform>();
  rect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  // Under the bar, clear of the rectangle ad the loading screen shows in its middle.
  rect->SetSizeDelta({1800.f, 120.f});
  rect->SetAnchoredPosition({0.f, 62.f});
  auto* text = label->AddComponent<engine::ui::Text>();
  text->SetText(message + ".\n" + why);
  text->fontSize = 28.f;
  text->alignment = engine::ui::TextAnchor::MiddleCenter;
  text->SetColor({1.f, 0.95f, 0.6f, 1.f});
}

void Loading::SetFill(float amount) {
  if (engine::ui::Image* fill = loadingFill.Get()) fill->SetFillAmount(std::clamp(amount, 0.f, 1.f));
}

}  // namespace game
