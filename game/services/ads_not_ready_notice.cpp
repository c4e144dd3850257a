#include "game/services/ads_not_ready_notice.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace game {

LW_REGISTER_COMPONENT(AdsNotReadyNotice);

void AdsNotReadyNotice::SetTrigger(std::string trigger) {
  if (trigger != "ads") return;
  StopRoutine(showRoutine_);
  showRoutine_ = StartRoutine(IEShow());
}

void AdsNotReadyNotice::SetAlpha(float alpha) {
  if (engine::ui::CanvasGroup* cg = noticeCG.Get()) cg->SetAlpha(alpha);
}

engine::Routine AdsNotReadyNotice::IEShow() {
  engine::Log().info("ads not ready: notice shown");
  if (engine::GameObject* go = notice.Get()) go->SetActive(true);
  const engine::Time& time = gameObject().world().time();
  for (double t = 0; t < fadeSeconds; t += time.unscaledDeltaTime) {
    SetAlpha(static_cast<float>(t / fadeSeconds));
    co_await engine::NextFrame{};
  }
  SetAlpha(1.f);
  co_await engine::RealSeconds{holdSeconds};
  for (double t = 0; t < fadeSeconds; t += time.unscaledDeltaTime) {
    SetAlpha(1.f - static_cast<float>(t / fadeSeconds));
    co_await engine::NextFrame{};
  }
  SetAlpha(0.f);
  if (engine::GameObject* go = notice.Get()) go->SetActive(false);
}

}  // namespace game
